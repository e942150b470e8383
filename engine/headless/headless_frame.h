#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// A copy of a frame the app presented: premultiplied pixels, one `uint32_t` per pixel as
// 0xAARRGGBB (B, G, R, A bytes in memory), rows top to bottom without padding.
class HeadlessFrame {
 public:
  HeadlessFrame(int width, int height, std::vector<std::uint32_t> pixels);
  // Copies `height` rows of `width` pixels that lie `strideBytes` apart.
  static HeadlessFrame copyOf(const void* pixels, int width, int height, int strideBytes);

  int width() const { return _width; }
  int height() const { return _height; }
  const std::vector<std::uint32_t>& pixels() const { return _pixels; }
  std::uint32_t pixel(int x, int y) const {
    return _pixels[static_cast<std::size_t>(y) * _width + x];
  }

  // The frame as a PNG with straight (not premultiplied) alpha.
  std::vector<std::uint8_t> encodePng() const;
  [[nodiscard]] bool writePng(const std::filesystem::path& path) const;

 private:
  int _width;
  int _height;
  std::vector<std::uint32_t> _pixels;
};

}  // namespace engine
