#pragma once

#include <cstdint>

namespace bench {

// The frame both measured programs draw: premultiplied BGRA with a transparent background and a
// half-transparent band that moves with `step`, so every frame differs from the one before.
inline int bandStart(int width, int step) {
  return (step * 7) % width;
}

inline int bandWidth(int width) {
  return width / 5;
}

inline void fillFrame(std::uint32_t* pixels, int width, int height, int step) {
  const int band = bandStart(width, step);
  for (int y = 0; y < height; ++y) {
    std::uint32_t* row = pixels + static_cast<long>(y) * width;
    for (int x = 0; x < width; ++x) {
      const bool inBand = x >= band && x < band + bandWidth(width);
      const bool inBody = (x - width / 2) * (x - width / 2) + (y - height / 2) * (y - height / 2) <
                          width * width / 9;
      row[x] = inBody ? 0xFF3060A0u : inBand ? 0x80402000u : 0u;
    }
  }
}

}  // namespace bench
