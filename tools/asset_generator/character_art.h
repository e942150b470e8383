#pragma once

#include <span>
#include <string>
#include <vector>

#include "app/views/characters/clip_notation.h"
#include "body_plan.h"
#include "variant.h"

namespace asset_generator {

// What the generator draws for one character: its build, the clip rows that number its frames,
// its colour variants and the folder its sheets go to ("assets/sprites/mopis/<folder>/...").
struct CharacterArt {
  std::string folder;
  BodyPlan plan;
  std::span<const app::ClipRow> clipRows;
  std::vector<Variant> variants;
  // Also writes the colour negative of the default sheet, in a folder of its own beside the
  // character folders.
  std::string negativeFolder;
};

std::vector<CharacterArt> allCharacters();

}  // namespace asset_generator
