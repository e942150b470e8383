/*
 * Writes the tray and program icons from Oblin's icon art, coloured with the first of
 * oblinVariants. Each size is painted by iconArt, and encodeIco stores the images in the order
 * listed.
 */
#include "icon_files.h"

#include <vector>

#include "character_variants.h"
#include "ico_file.h"
#include "oblin_icon.h"
#include "png_file.h"

namespace asset_generator {
namespace {

// The largest size is drawn at a quarter and enlarged, keeping its pixels crisp.
RgbaImage iconArt(int size, const Variant& colours) {
  // Among the sizes used here, only 256 takes this branch; it is painted at 64 and each pixel
  // becomes a 4 by 4 block.
  if (size > 64) {
    return colourise(paintOblinIcon(size / 4), colours).enlarged(4);
  }
  return colourise(paintOblinIcon(size), colours);
}

}  // namespace

void writeIcons(const std::filesystem::path& trayIcon, const std::filesystem::path& programIcon) {
  const Variant colours = oblinVariants().front();
  std::vector<IconImage> tray;
  for (int size : {16, 24, 32, 48, 256}) {
    tray.push_back({iconArt(size, colours), 32});
  }
  writeFile(trayIcon, encodeIco(tray));
  // The program icon holds ten images: 256 first, then 48, 32 and 16, each at 4, 8 and 32 bits.
  std::vector<IconImage> program{{iconArt(256, colours), 32}};
  for (int size : {48, 32, 16}) {
    for (int depth : {4, 8, 32}) {
      program.push_back({iconArt(size, colours), depth});
    }
  }
  writeFile(programIcon, encodeIco(program));
}

}  // namespace asset_generator
