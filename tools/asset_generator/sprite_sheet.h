#pragma once

#include <string>
#include <vector>

#include "rgba_image.h"

namespace asset_generator {

// A sheet image and its JSON frame table: the frames in rows of a fixed width, frame i at
// column i % columns, row i / columns.
struct SpriteSheet {
  RgbaImage image;
  std::string frameTable;
};

// All frames must have the size of the first.
SpriteSheet packSheet(const std::vector<RgbaImage>& frames);

}  // namespace asset_generator
