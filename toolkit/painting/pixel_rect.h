#pragma once

#include <algorithm>
#include <cmath>

#include "toolkit/foundation/geometry.h"

namespace toolkit {

// A rectangle of whole device pixels: columns [left, right), rows [top, bottom).
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  // The pixels a rectangle touches at all.
  static PixelRect enclosing(const Rect& rect) {
    return {toPixel(std::floor(rect.left)), toPixel(std::floor(rect.top)),
            toPixel(std::ceil(rect.right)), toPixel(std::ceil(rect.bottom))};
  }
  // The pixels between the rectangle's edges rounded to the nearest pixel boundary.
  static PixelRect rounded(const Rect& rect) {
    return {toPixel(std::round(rect.left)), toPixel(std::round(rect.top)),
            toPixel(std::round(rect.right)), toPixel(std::round(rect.bottom))};
  }
  // A whole-numbered coordinate as an int; far-off and NaN coordinates land safely outside any
  // surface instead of overflowing.
  static int toPixel(double coordinate) {
    constexpr double limit = 1 << 30;
    if (std::isnan(coordinate)) {
      return 0;
    }
    return static_cast<int>(std::clamp(coordinate, -limit, limit));
  }

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool isEmpty() const { return left >= right || top >= bottom; }
  PixelRect intersect(const PixelRect& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
            std::min(bottom, o.bottom)};
  }
  PixelRect inflate(int delta) const {
    return {left - delta, top - delta, right + delta, bottom + delta};
  }
  bool operator==(const PixelRect&) const = default;
};

// The smallest pixel rectangle holding both (an empty one holds nothing).
inline PixelRect unite(const PixelRect& a, const PixelRect& b) {
  if (a.isEmpty()) {
    return b;
  }
  if (b.isEmpty()) {
    return a;
  }
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

}  // namespace toolkit
