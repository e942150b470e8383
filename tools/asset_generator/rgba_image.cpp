/*
 * Stores pixels and composites with straight alpha. `set` and `fillRect` ignore pixels outside the
 * image. `draw` blends a source image over the existing pixels. `negative` and `enlarged` return
 * new images and leave the original as it was.
 */
#include "rgba_image.h"

namespace asset_generator {
namespace {

std::uint8_t blendChannel(int over, int under, int alpha) {
  // Adding 127 before dividing by 255 rounds to the nearest value. For over 255, under 0 and alpha
  // 128: (32640 + 127) / 255 = 128.
  return static_cast<std::uint8_t>((over * alpha + under * (255 - alpha) + 127) / 255);
}

Rgba blend(Rgba over, Rgba under) {
  // Shortcut: an opaque source replaces the pixel, and over a fully transparent pixel the source
  // is taken as is. When both are transparent the pixel is left alone.
  if (over.a == 255 || under.a == 0) {
    return over.a == 0 ? under : over;
  }
  // Colours mix by the source alpha alone, while alpha follows the "over" sum. For alphas 128 over
  // 128: 128 + 128 × 127 / 255 = 191.
  const int alpha = over.a + under.a * (255 - over.a) / 255;
  return {blendChannel(over.r, under.r, over.a), blendChannel(over.g, under.g, over.a),
          blendChannel(over.b, under.b, over.a), static_cast<std::uint8_t>(alpha)};
}

}  // namespace

RgbaImage::RgbaImage(int width, int height, Rgba fill)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width) * height, fill) {}

void RgbaImage::set(int x, int y, Rgba colour) {
  if (x >= 0 && y >= 0 && x < _width && y < _height) {
    _pixels[index(x, y)] = colour;
  }
}

void RgbaImage::draw(const RgbaImage& source, int x, int y) {
  for (int sy = 0; sy < source.height(); ++sy) {
    for (int sx = 0; sx < source.width(); ++sx) {
      const int tx = x + sx;
      const int ty = y + sy;
      if (tx >= 0 && ty >= 0 && tx < _width && ty < _height) {
        _pixels[index(tx, ty)] = blend(source.at(sx, sy), _pixels[index(tx, ty)]);
      }
    }
  }
}

// Goes through `set`, so the parts of the rectangle outside the image are dropped. A zero or
// negative size paints nothing.
void RgbaImage::fillRect(int x, int y, int width, int height, Rgba colour) {
  for (int ty = y; ty < y + height; ++ty) {
    for (int tx = x; tx < x + width; ++tx) {
      set(tx, ty, colour);
    }
  }
}

RgbaImage RgbaImage::negative() const {
  RgbaImage result(_width, _height);
  for (std::size_t i = 0; i < _pixels.size(); ++i) {
    const Rgba p = _pixels[i];
    result._pixels[i] = {static_cast<std::uint8_t>(255 - p.r), static_cast<std::uint8_t>(255 - p.g),
                         static_cast<std::uint8_t>(255 - p.b), p.a};
  }
  return result;
}

RgbaImage RgbaImage::enlarged(int factor) const {
  RgbaImage result(_width * factor, _height * factor);
  for (int y = 0; y < result._height; ++y) {
    for (int x = 0; x < result._width; ++x) {
      // Integer division maps every target pixel back to its source. With factor 3, targets 0 to 2
      // all read source pixel 0.
      result._pixels[result.index(x, y)] = at(x / factor, y / factor);
    }
  }
  return result;
}

}  // namespace asset_generator
