// Draws the companion's shipped art and writes it where the build collects it:
//   asset_generator <asset-folder> <program-icon.ico> <contact-sheet-folder> <label-font>
// Into the asset folder (keys relative to it): one sprite sheet (sprite_sheet.png and
// sprite_sheet.json) per row of the sheet table, in its folder under assets/sprites/mopis/, and the
// tray icon assets/icon/icon_oblin_sunglasses.ico. Beside them, the program's icon and one contact
// sheet per character for review. The output depends on nothing but the sources: the same
// sources give the same bytes.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/views/characters/character_sheets.h"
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

const Variant& coloursOf(const CharacterArt& character, app::CharacterVariant variant) {
  for (const Variant& colours : character.variants) {
    if (colours.variant == variant) {
      return colours;
    }
  }
  throw std::runtime_error(character.character + " has no colours for " + app::toString(variant));
}

// Every sheet of the table is drawn from the art of its character.
void checkEverySheetHasArt(const std::vector<CharacterArt>& characters) {
  for (const app::CharacterSheet& sheet : app::characterSheets()) {
    if (std::none_of(characters.begin(), characters.end(), [&sheet](const CharacterArt& art) {
          return art.character == sheet.character;
        })) {
      throw std::runtime_error("no art for the character of " + std::string(sheet.folder));
    }
  }
}

// Writes the character's sheets, in the order of the sheet table, and its contact sheet.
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
  std::optional<SpriteSheet> defaultSheet;
  for (const app::CharacterSheet& sheet : app::characterSheets()) {
    if (sheet.character != character.character) {
      continue;
    }
    const fs::path folder = sheets / std::string(sheet.folder);
    if (sheet.colours == app::SheetColours::negative) {
      if (!defaultSheet) {
        throw std::runtime_error(std::string(sheet.folder) + " comes before its default sheet");
      }
      writeSheet(folder, SpriteSheet{defaultSheet->image.negative(), defaultSheet->frameTable});
      review.variantSamples.emplace_back("negative", defaultFrames.front().negative());
      continue;
    }
    std::vector<RgbaImage> frames = colouredFrames(cells, coloursOf(character, sheet.variant));
    SpriteSheet packed = packSheet(frames);
    writeSheet(folder, packed);
    review.variantSamples.emplace_back(folder.filename().string(), frames.front());
    if (sheet.variant == app::CharacterVariant::defaultt) {
      defaultFrames = std::move(frames);
      defaultSheet = std::move(packed);
    }
  }
  if (!defaultSheet) {
    throw std::runtime_error(character.character + " has no default sheet");
  }
  review.frames = &defaultFrames;
  writeFile(contactSheets / (character.character + "_contact_sheet.png"),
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
    const auto characters = asset_generator::allCharacters();
    asset_generator::checkEverySheetHasArt(characters);
    for (const auto& character : characters) {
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
