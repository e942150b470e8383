#pragma once

#include <cstdint>
#include <vector>

namespace toolkit {

// 8-bit coverage at device resolution (a rasterised glyph), drawn in a colour. `left` and `top`
// place the mask's first pixel relative to the point it is drawn at, in device pixels.
struct AlphaMask {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  std::vector<std::uint8_t> coverage;  // width × height, rows top to bottom

  std::uint8_t at(int x, int y) const { return coverage[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace toolkit
