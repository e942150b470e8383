/*
 * Creates, converts and clears surfaces. Sizes are checked on construction, the pixel buffer
 * starts zeroed (transparent), and fromImage copies an image's pixels one by one without changing
 * them.
 */
#include "toolkit/painting/surface.h"

#include <algorithm>

#include "toolkit/foundation/errors.h"

namespace toolkit {
namespace {

// Zero is accepted, so an empty surface is valid here; encodePng is what rejects one.
int checkedSide(int side) {
  if (side < 0 || side > Surface::maximumSide) {
    throw ArgumentError("Invalid surface size");
  }
  return side;
}

}  // namespace

Surface::Surface(int width, int height)
    : _width(checkedSide(width)),
      _height(checkedSide(height)),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), 0u) {}

Surface Surface::fromImage(const Image& image) {
  Surface surface(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      surface.setPixel(x, y, image.pixel(x, y));
    }
  }
  return surface;
}

ImageRef Surface::toImage() const {
  return std::make_shared<Image>(_width, _height, _pixels);
}

void Surface::clear(Color color) {
  // Every pixel is set to the colour's premultiplied form, matching the buffer's format.
  std::fill(_pixels.begin(), _pixels.end(), color.premultiplied());
}

}  // namespace toolkit
