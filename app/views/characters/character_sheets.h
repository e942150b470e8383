#pragma once

#include <span>
#include <string_view>

#include "app/models/character_variant.h"

namespace app {

// How a sheet is coloured.
enum class SheetColours {
  variant,   // in the colours of one of its character's colour variants
  negative,  // as the colour negative of its character's default sheet
};

// One sprite sheet, as the sheet table (character_sheets.txt) lists it.
struct CharacterSheet {
  std::string_view character;  // "rimola", "oblin", "fusto": whose art and clip table
  SheetColours colours;
  CharacterVariant variant;  // whose colours; `defaultt` for the default sheet and the negative
  std::string_view folder;   // under "assets/sprites/mopis/"
};

// Every sheet of every character, in the table's order; a character's default sheet comes first.
// The build makes it from the table.
std::span<const CharacterSheet> characterSheets();

}  // namespace app
