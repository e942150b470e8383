#pragma once

#include <array>

#include "toolkit/foundation/geometry.h"

namespace toolkit {

// How much of each device pixel a rounded rectangle covers. Straight edges are exact (the
// overlap of the pixel with the rectangle); in the corners the coverage follows the distance of
// the pixel's centre from the ellipse, which gives a one-pixel anti-aliased rim.
class RRectCoverage {
 public:
  // `deviceRRect` is in device pixels. Its edges may come in any order; radii that do not fit
  // their sides are shrunk together, keeping their proportions.
  explicit RRectCoverage(const RRect& deviceRRect);

  // Coverage in [0, 1] of the pixel whose top-left corner is (x, y).
  float at(int x, int y) const;

  // Columns [left, right) of a row where every pixel has the same coverage `value`: those
  // between the straight edges and clear of the corners. Lets a fill skip the per-pixel work.
  struct SolidSpan {
    int left = 0;
    int right = 0;
    float value = 0;
  };
  SolidSpan solidSpan(int y) const;
  const Rect& bounds() const { return _bounds; }
  bool isEmpty() const { return _bounds.isEmpty(); }

 private:
  struct Corner {
    double centerX = 0;
    double centerY = 0;
    double radiusX = 0;
    double radiusY = 0;
    // Which side of the centre the corner's quadrant lies on: -1 or +1 on each axis.
    double directionX = 0;
    double directionY = 0;
  };

  static double ellipseDistance(double x, double y, double radiusX, double radiusY);

  Rect _bounds;
  std::array<Corner, 4> _corners;
  int _cornerCount = 0;
};

}  // namespace toolkit
