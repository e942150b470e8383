#pragma once

#include <cstdint>
#include <vector>

namespace asset_generator {

// A colour with straight (not premultiplied) alpha.
struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  bool operator==(const Rgba&) const = default;
};

// 0xRRGGBB, opaque.
constexpr Rgba rgb(std::uint32_t hex) {
  return {static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8),
          static_cast<std::uint8_t>(hex), 255};
}

// An image in 8-bit RGBA, rows top to bottom.
class RgbaImage {
 public:
  RgbaImage(int width, int height, Rgba fill = {});

  int width() const { return _width; }
  int height() const { return _height; }
  const std::vector<Rgba>& pixels() const { return _pixels; }
  Rgba at(int x, int y) const { return _pixels[index(x, y)]; }
  void set(int x, int y, Rgba colour);
  // Paints `source` with its top left corner at (x, y), over what is there (alpha blending).
  void draw(const RgbaImage& source, int x, int y);
  void fillRect(int x, int y, int width, int height, Rgba colour);

  // Every colour replaced by its negative; alpha kept.
  RgbaImage negative() const;
  // Each pixel repeated `factor` times in both directions.
  RgbaImage enlarged(int factor) const;

 private:
  std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * _width + x; }

  int _width;
  int _height;
  std::vector<Rgba> _pixels;
};

}  // namespace asset_generator
