#include "toolkit/painting/image.h"

#include "toolkit/foundation/errors.h"

#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace toolkit {

Image::Image(int width, int height, std::vector<std::uint32_t> pixels)
    : _width(width), _height(height), _pixels(std::move(pixels)) {}

std::uint32_t premultipliedPixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  auto scale = [a](std::uint8_t c) { return static_cast<std::uint32_t>((c * a + 127) / 255); };
  return (static_cast<std::uint32_t>(a) << 24) | (scale(r) << 16) | (scale(g) << 8) | scale(b);
}

std::shared_ptr<Image> decodeImageNow(const Bytes& bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    return nullptr;
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                        &height, &channels, 4);
  if (data == nullptr) {
    return nullptr;
  }
  // The decoder's buffer is released on every path out of here.
  std::unique_ptr<stbi_uc, void (*)(void*)> owned(data, stbi_image_free);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const stbi_uc* p = data + i * 4;
    pixels[i] = premultipliedPixel(p[0], p[1], p[2], p[3]);
  }
  return std::make_shared<Image>(width, height, std::move(pixels));
}

Future<ImageRef> decodeImage(Bytes bytes) {
  Completer<ImageRef> completer;
  EventLoop::current().postTask([completer, bytes = std::move(bytes)]() mutable {
    auto image = decodeImageNow(bytes);
    if (image) {
      completer.complete(std::move(image));
    } else {
      completer.completeError(FormatError("Invalid image data"));
    }
  });
  return completer.future();
}

}  // namespace toolkit
