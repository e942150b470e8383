#include "tests/support/toolkit/png_fixture.h"

#include "toolkit/painting/rgba_png_encoder.h"

namespace toolkit::testing {

Bytes makeTestPng(int width, int height, const std::vector<std::uint8_t>& rgba) {
  return encodeRgbaPng(width, height, rgba);
}

Bytes makeTestPng(int width, int height) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      auto* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 7);
      p[1] = static_cast<std::uint8_t>(y * 5);
      p[2] = static_cast<std::uint8_t>((x + y) * 3);
      p[3] = 255;
    }
  }
  return makeTestPng(width, height, rgba);
}

}  // namespace toolkit::testing
