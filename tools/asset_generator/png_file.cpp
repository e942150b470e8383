/*
 * Encodes RGBA images as PNG through the toolkit encoder and writes byte buffers to files,
 * creating the parent folders first.
 */
#include "png_file.h"

#include <fstream>
#include <stdexcept>

#include "toolkit/painting/rgba_png_encoder.h"

namespace asset_generator {

std::vector<std::uint8_t> encodePng(const RgbaImage& image) {
  // The pixel vector is passed on as raw bytes, so Rgba must be exactly four bytes with no
  // padding.
  static_assert(sizeof(Rgba) == 4, "a pixel is its four bytes, red first");
  const auto& pixels = image.pixels();
  return toolkit::encodeRgbaPng(
      image.width(), image.height(),
      {reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * sizeof(Rgba)});
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  if (path.has_parent_path()) {
    std::filesystem::create_directories(path.parent_path());
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // A failed open or write leaves the stream failed, so this single flush check also catches
  // those.
  if (!file.flush()) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

}  // namespace asset_generator
