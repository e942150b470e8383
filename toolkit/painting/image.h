#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "toolkit/async/future.h"
#include "toolkit/foundation/bytes.h"

namespace toolkit {

// A decoded bitmap: premultiplied 32-bit pixels, one `uint32_t` per pixel as 0xAARRGGBB (BGRA in
// memory, what Windows presents), rows top to bottom with no padding. Images are immutable and
// shared by reference; their identity is what painters compare.
class Image {
 public:
  Image(int width, int height, std::vector<std::uint32_t> pixels);
  int width() const { return _width; }
  int height() const { return _height; }
  const std::vector<std::uint32_t>& pixels() const { return _pixels; }
  std::uint32_t pixel(int x, int y) const {
    return _pixels[static_cast<std::size_t>(y) * _width + x];
  }

 private:
  int _width;
  int _height;
  std::vector<std::uint32_t> _pixels;
};

using ImageRef = std::shared_ptr<const Image>;

// Decodes PNG (or any format stb_image reads) bytes; fails with a format error
// "Invalid image data" when they cannot be decoded. The result arrives asynchronously.
Future<ImageRef> decodeImage(Bytes bytes);
// The same, synchronously; no value for bytes that cannot be decoded.
std::shared_ptr<Image> decodeImageNow(const Bytes& bytes);

// Packs straight-alpha 8-bit channels into one premultiplied pixel.
std::uint32_t premultipliedPixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

}  // namespace toolkit
