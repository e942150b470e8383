#pragma once

namespace host {

// The part of the window that takes the mouse, in the window's 300 x 300 unit space. Half-open:
// the left and top edges belong to it, the right and bottom ones do not. The values are taken as
// given: a rectangle with a NaN, or an empty or inverted one, contains no point.
struct InteractiveRect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;

  bool Contains(double x, double y) const {
    return left <= x && x < left + width && top <= y && y < top + height;
  }
};

// The unit space covers the client area whatever its size in pixels, each axis scaled by itself.
inline constexpr double kOverlayUnitSpace = 300.0;

}  // namespace host
