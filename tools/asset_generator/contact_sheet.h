#pragma once

#include <string>
#include <vector>

#include "app/core/animations/sprite_clip.h"
#include "label_font.h"
#include "rgba_image.h"

namespace asset_generator {

// A sheet for people to review a character's art: the first frame of every variant, then every
// clip as a labelled row of its frames in display order (intro, loop and outro told apart by the
// background), each over the outline of the view's tap box. A layered pair gets one more row
// with the second layer drawn over the first.
struct ContactSheetInput {
  std::string title;
  const app::ClipTable* clips = nullptr;
  const std::vector<RgbaImage>* frames = nullptr;  // of the default sheet
  std::vector<std::pair<std::string, RgbaImage>> variantSamples;
};

RgbaImage drawContactSheet(const ContactSheetInput& input, const LabelFont& font);

}  // namespace asset_generator
