#pragma once

#include <cstdint>
#include <vector>

#include "rgba_image.h"

namespace asset_generator {

// An image in at most `colours` colours: a palette and one index per pixel. Transparent pixels
// (alpha below half) take index 0 and are marked in `transparent`.
struct PalettedImage {
  int width = 0;
  int height = 0;
  std::vector<Rgba> palette;
  std::vector<std::uint8_t> indices;
  std::vector<bool> transparent;
};

// Median cut over the opaque pixels' colours; an image with no more colours than allowed keeps
// them exactly.
PalettedImage quantize(const RgbaImage& image, int colours);

}  // namespace asset_generator
