#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "toolkit/foundation/color.h"
#include "toolkit/painting/image.h"

namespace toolkit {

// An owned buffer of premultiplied 32-bit pixels, 0xAARRGGBB (BGRA in memory), rows top to bottom,
// that a canvas draws into and a frame presents. A new surface is fully transparent.
class Surface {
 public:
  // Fails with an argument error "Invalid surface size" for a negative or unreasonably large size.
  Surface(int width, int height);
  Surface(Surface&&) noexcept = default;
  Surface& operator=(Surface&&) noexcept = default;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  static Surface fromImage(const Image& image);
  ImageRef toImage() const;

  int width() const { return _width; }
  int height() const { return _height; }
  // Bytes from the start of one row to the start of the next.
  int stride() const { return _width * static_cast<int>(sizeof(std::uint32_t)); }

  std::uint32_t* row(int y) { return _pixels.data() + static_cast<std::size_t>(y) * _width; }
  const std::uint32_t* row(int y) const {
    return _pixels.data() + static_cast<std::size_t>(y) * _width;
  }
  std::uint32_t pixel(int x, int y) const { return row(y)[x]; }
  void setPixel(int x, int y, std::uint32_t premultipliedPixel) { row(y)[x] = premultipliedPixel; }
  const std::vector<std::uint32_t>& pixels() const { return _pixels; }

  // Replaces every pixel with the colour (no blending).
  void clear(Color color = Color());

  static constexpr int maximumSide = 16384;

 private:
  int _width;
  int _height;
  std::vector<std::uint32_t> _pixels;
};

}  // namespace toolkit
