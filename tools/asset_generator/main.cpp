// Draws the companion's shipped art and writes it where the build collects it:
//   asset_generator <asset-folder> <program-icon.ico> <contact-sheet-folder> <label-font>
// Into the asset folder (keys relative to it): one sprite sheet (sprite_sheet.png and
// sprite_sheet.json) per character and colour variant under assets/sprites/mopis/, and the tray
// icon assets/icon/icon_oblin_sunglasses.ico. Beside them, the program's icon and one contact
// sheet per character for review. The output depends on nothing but the sources: the same
// sources give the same bytes.
#include <exception>
#include <filesystem>
#include <iostream>

#include "app/views/characters/clip_notation.h"
#include "character_art.h"
#include "character_painter.h"
#include "contact_sheet.h"
#include "frame_roles.h"
#include "icon_files.h"
#include "label_font.h"
#include "png_file.h"
#include "pose_library.h"
#include "sprite_sheet.h"

namespace asset_generator {
namespace {

namespace fs = std::filesystem;

void writeSheet(const fs::path& folder, const SpriteSheet& sheet) {
  writeFile(folder / "sprite_sheet.png", encodePng(sheet.image));
  writeFile(folder / "sprite_sheet.json",
            std::vector<std::uint8_t>(sheet.frameTable.begin(), sheet.frameTable.end()));
}

std::vector<RgbaImage> colouredFrames(const std::vector<CellCanvas>& cells,
                                      const Variant& variant) {
  std::vector<RgbaImage> frames;
  frames.reserve(cells.size());
  for (const CellCanvas& frame : cells) {
    frames.push_back(colourise(frame, variant));
  }
  return frames;
}

void generateCharacter(const CharacterArt& character, const fs::path& assets,
                       const fs::path& contactSheets, const LabelFont& font) {
  const app::ClipTableRef clips = app::makeClipTable(character.clipRows);
  const auto roles = computeFrameRoles(*clips);
  std::vector<CellCanvas> cells;
  for (const auto& role : roles) {
    cells.push_back(paintFrame(character.plan, poseFor(character.plan, role)));
  }
  const fs::path sheets = assets / "assets" / "sprites" / "mopis";
  ContactSheetInput review{character.plan.name, clips.get(), nullptr, {}};
  std::vector<RgbaImage> defaultFrames;
  for (const Variant& variant : character.variants) {
    std::vector<RgbaImage> frames = colouredFrames(cells, variant);
    const SpriteSheet sheet = packSheet(frames);
    writeSheet(sheets / character.folder / variant.folder, sheet);
    review.variantSamples.emplace_back(variant.folder, frames.front());
    if (defaultFrames.empty()) {
      defaultFrames = std::move(frames);
      if (!character.negativeFolder.empty()) {
        writeSheet(sheets / character.negativeFolder,
                   SpriteSheet{sheet.image.negative(), sheet.frameTable});
        review.variantSamples.emplace_back("negative", defaultFrames.front().negative());
      }
    }
  }
  review.frames = &defaultFrames;
  writeFile(contactSheets / (character.folder + "_contact_sheet.png"),
            encodePng(drawContactSheet(review, font)));
}

}  // namespace
}  // namespace asset_generator

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: asset_generator <asset-folder> <program-icon.ico> "
                 "<contact-sheet-folder> <label-font>\n";
    return 2;
  }
  try {
    const std::filesystem::path assets = argv[1];
    const std::filesystem::path programIcon = argv[2];
    const std::filesystem::path contactSheets = argv[3];
    const asset_generator::LabelFont font(argv[4]);
    for (const auto& character : asset_generator::allCharacters()) {
      asset_generator::generateCharacter(character, assets, contactSheets, font);
    }
    asset_generator::writeIcons(assets / "assets" / "icon" / "icon_oblin_sunglasses.ico",
                                programIcon);
  } catch (const std::exception& error) {
    std::cerr << "asset_generator: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
