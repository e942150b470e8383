/*
 * Holds a copy of a presented frame and turns it into a PNG. copyOf packs strided rows into one
 * uint32 per pixel. encodePng undoes the premultiplied alpha into an RGBA byte buffer, which
 * stb_image_write encodes in memory while appendBytes gathers its output. writePng then writes
 * that buffer to a file.
 */
#include "engine/headless/headless_frame.h"

#include <cstring>
#include <fstream>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

std::uint8_t unpremultiplied(std::uint32_t channel, std::uint32_t alpha) {
  // A fully transparent pixel carries no colour, so it comes out black, and the division below
  // never sees zero.
  if (alpha == 0) {
    return 0;
  }
  // Rounds to nearest: channel 100 at alpha 128 gives (25500 + 64) / 128 = 199. A channel above
  // alpha would exceed 255, so the result is clamped.
  const std::uint32_t value = (channel * 255 + alpha / 2) / alpha;
  return static_cast<std::uint8_t>(value > 255 ? 255 : value);
}

// stb calls this with each piece of encoded output, and `context` is the vector handed to
// stbi_write_png_to_func.
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

HeadlessFrame::HeadlessFrame(int width, int height, std::vector<std::uint32_t> pixels)
    : _width(width), _height(height), _pixels(std::move(pixels)) {}

HeadlessFrame HeadlessFrame::copyOf(const void* pixels, int width, int height, int strideBytes) {
  std::vector<std::uint32_t> copy(static_cast<std::size_t>(width) * height);
  const auto* source = static_cast<const std::uint8_t*>(pixels);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    std::memcpy(copy.data() + static_cast<std::size_t>(y) * width,
                source + static_cast<std::size_t>(y) * strideBytes, rowBytes);
  }
  return HeadlessFrame(width, height, std::move(copy));
}

std::vector<std::uint8_t> HeadlessFrame::encodePng() const {
  std::vector<std::uint8_t> rgba(_pixels.size() * 4);
  for (std::size_t i = 0; i < _pixels.size(); ++i) {
    const std::uint32_t p = _pixels[i];
    // The shifts read 0xAARRGGBB from the value, so the result does not depend on byte order in
    // memory.
    const std::uint32_t a = p >> 24;
    rgba[i * 4 + 0] = unpremultiplied((p >> 16) & 0xFF, a);
    rgba[i * 4 + 1] = unpremultiplied((p >> 8) & 0xFF, a);
    rgba[i * 4 + 2] = unpremultiplied(p & 0xFF, a);
    rgba[i * 4 + 3] = static_cast<std::uint8_t>(a);
  }
  std::vector<std::uint8_t> png;
  // An empty frame yields an empty vector, which writePng reports as failure.
  if (_width > 0 && _height > 0) {
    stbi_write_png_to_func(appendBytes, &png, _width, _height, 4, rgba.data(), _width * 4);
  }
  return png;
}

bool HeadlessFrame::writePng(const std::filesystem::path& path) const {
  const std::vector<std::uint8_t> png = encodePng();
  if (png.empty()) {
    return false;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // False when the file could not be opened or the write failed.
  return static_cast<bool>(file);
}

}  // namespace engine
