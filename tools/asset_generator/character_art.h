#pragma once

#include <span>
#include <string>
#include <vector>

#include "app/views/characters/clip_notation.h"
#include "body_plan.h"
#include "variant.h"

namespace asset_generator {

// What the generator draws one character with: its build, the clip rows that number its frames
// and the colours of its variants. Which sheets it gets, and where, the sheet table says.
struct CharacterArt {
  std::string character;  // as the sheet table names it; also names its contact sheet
  BodyPlan plan;
  std::span<const app::ClipRow> clipRows;
  std::vector<Variant> variants;
};

std::vector<CharacterArt> allCharacters();

}  // namespace asset_generator
