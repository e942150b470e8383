/*
 * Converts a surface's premultiplied 0xAARRGGBB pixels into PNG bytes or a PNG file. straightRgba
 * walks the surface row by row and divides each colour channel by its alpha to get straight-alpha
 * RGBA bytes, which encodeRgbaPng then turns into PNG. writePng finishes encoding before it opens
 * the file.
 */
#include "toolkit/painting/png_encoder.h"

#include <algorithm>
#include <fstream>

#include "toolkit/foundation/errors.h"
#include "toolkit/painting/rgba_png_encoder.h"

namespace toolkit {
namespace {

// Rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 = 128. The min caps the
// result when a channel is larger than its alpha. Alpha must not be 0.
std::uint8_t unpremultiplied(std::uint32_t channel, std::uint32_t alpha) {
  return static_cast<std::uint8_t>(
      std::min<std::uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

std::vector<std::uint8_t> straightRgba(const Surface& surface) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(surface.width()) * surface.height() * 4);
  std::size_t i = 0;
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width(); ++x) {
      const std::uint32_t pixel = surface.pixel(x, y);
      const std::uint32_t alpha = pixel >> 24;
      // Fully transparent pixels keep the zeros the vector was created with, which also avoids
      // dividing by zero.
      if (alpha == 0) {
        i += 4;
        continue;
      }
      rgba[i++] = unpremultiplied((pixel >> 16) & 0xFF, alpha);
      rgba[i++] = unpremultiplied((pixel >> 8) & 0xFF, alpha);
      rgba[i++] = unpremultiplied(pixel & 0xFF, alpha);
      rgba[i++] = static_cast<std::uint8_t>(alpha);
    }
  }
  return rgba;
}

}  // namespace

Bytes encodePng(const Surface& surface) {
  if (surface.width() == 0 || surface.height() == 0) {
    throw ArgumentError("Cannot encode an empty surface");
  }
  return encodeRgbaPng(surface.width(), surface.height(), straightRgba(surface));
}

void writePng(const Surface& surface, const std::filesystem::path& path) {
  const Bytes png = encodePng(surface);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  file.close();
  // Checked after close, so a failed open, write or flush all end up here.
  if (!file) {
    throw PlatformError("write_failed", "Unable to write " + path.string());
  }
}

}  // namespace toolkit
