#pragma once

#include <cstdint>

// Arithmetic on premultiplied 0xAARRGGBB pixels, shared by the canvas's drawing routines.
namespace toolkit::pixel_blend {

// x * a / 255, rounded to nearest, for x and a in [0, 255].
inline std::uint32_t multiply255(std::uint32_t x, std::uint32_t a) {
  const std::uint32_t t = x * a + 128;
  return (t + (t >> 8)) >> 8;
}

// Scales all four channels of a pixel by a / 255, two channels per multiplication.
inline std::uint32_t scale(std::uint32_t pixel, std::uint32_t a) {
  std::uint32_t redBlue = (pixel & 0x00FF00FFu) * a + 0x00800080u;
  redBlue = ((redBlue + ((redBlue >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  std::uint32_t alphaGreen = ((pixel >> 8) & 0x00FF00FFu) * a + 0x00800080u;
  alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return redBlue | alphaGreen;
}

// Porter-Duff source-over. Both pixels are premultiplied, so no channel can overflow.
inline std::uint32_t sourceOver(std::uint32_t destination, std::uint32_t source) {
  const std::uint32_t sourceAlpha = source >> 24;
  if (sourceAlpha == 255) {
    return source;
  }
  return source + scale(destination, 255 - sourceAlpha);
}

// A coverage in [0, 1] as an 8-bit weight.
inline std::uint32_t coverageWeight(float coverage) {
  if (!(coverage > 0.0f)) {
    return 0;
  }
  if (coverage >= 1.0f) {
    return 255;
  }
  return static_cast<std::uint32_t>(coverage * 255.0f + 0.5f);
}

}  // namespace toolkit::pixel_blend
