/*
 * Computes anti-aliased coverage of a rounded rectangle for each device pixel. The constructor
 * orders the edges, scales every radius by one shared factor so each side fits, and stores up to
 * four corner ellipses. at lowers a pixel's straight-edge overlap inside corner quadrants, and
 * solidSpan predicts the columns of a row that those corners leave alone.
 */
#include "toolkit/painting/rrect_coverage.h"

#include <algorithm>
#include <cmath>

#include "toolkit/painting/pixel_rect.h"

namespace toolkit {
namespace {

double overlap(double from, double to, double low, double high) {
  return std::max(0.0, std::min(to, high) - std::max(from, low));
}

Radius usable(Radius radius) {
  // Written as !(> 0) so that NaN also counts as unusable. A corner needs both radii positive;
  // otherwise it stays square.
  if (!(radius.x > 0) || !(radius.y > 0)) {
    return {};
  }
  return radius;
}

// The factor that makes two radii along one side fit it.
double fitFactor(double side, double first, double second) {
  const double sum = first + second;
  // Example: a side of 10 with radii 8 and 4 sums to 12, giving 10 / 12 ≈ 0.83.
  return sum > side ? side / sum : 1.0;
}

}  // namespace

RRectCoverage::RRectCoverage(const RRect& deviceRRect) {
  const Rect& r = deviceRRect.rect;
  _bounds = {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
             std::max(r.top, r.bottom)};
  if (_bounds.isEmpty()) {
    return;
  }
  const Radius topLeft = usable(deviceRRect.topLeft);
  const Radius topRight = usable(deviceRRect.topRight);
  const Radius bottomRight = usable(deviceRRect.bottomRight);
  const Radius bottomLeft = usable(deviceRRect.bottomLeft);
  const double width = _bounds.width();
  const double height = _bounds.height();
  // The smallest factor is applied to every radius, so all corners keep their proportions.
  const double factor = std::min(
      {fitFactor(width, topLeft.x, topRight.x), fitFactor(width, bottomLeft.x, bottomRight.x),
       fitFactor(height, topLeft.y, bottomLeft.y), fitFactor(height, topRight.y, bottomRight.y)});
  auto add = [&](Radius radius, double cornerX, double cornerY, double directionX,
                 double directionY) {
    if (radius.x <= 0) {
      return;
    }
    const double rx = radius.x * factor;
    const double ry = radius.y * factor;
    // The ellipse centre sits inward from the corner: top-left at (0, 0) with radii 4 gives centre
    // (4, 4) and direction (-1, -1).
    _corners[_cornerCount++] = {
        cornerX - directionX * rx, cornerY - directionY * ry, rx, ry, directionX, directionY};
  };
  add(topLeft, _bounds.left, _bounds.top, -1, -1);
  add(topRight, _bounds.right, _bounds.top, 1, -1);
  add(bottomRight, _bounds.right, _bounds.bottom, 1, 1);
  add(bottomLeft, _bounds.left, _bounds.bottom, -1, 1);
}

float RRectCoverage::at(int x, int y) const {
  const double coveredX = overlap(x, x + 1.0, _bounds.left, _bounds.right);
  const double coveredY = overlap(y, y + 1.0, _bounds.top, _bounds.bottom);
  double coverage = coveredX * coveredY;
  if (coverage <= 0) {
    return 0;
  }
  const double centerX = x + 0.5;
  const double centerY = y + 0.5;
  for (int i = 0; i < _cornerCount; ++i) {
    const Corner& corner = _corners[i];
    const double dx = centerX - corner.centerX;
    const double dy = centerY - corner.centerY;
    // A corner shapes only pixels whose centre lies beyond the ellipse centre on both axes, inside
    // that corner's quadrant.
    if (dx * corner.directionX <= 0 || dy * corner.directionY <= 0) {
      continue;
    }
    const double distance = ellipseDistance(dx, dy, corner.radiusX, corner.radiusY);
    // A centre on the outline gives 0.5, and one pixel inside gives full coverage. The min keeps
    // any partial straight-edge coverage.
    coverage = std::min(coverage, std::clamp(0.5 - distance, 0.0, 1.0));
  }
  return static_cast<float>(coverage);
}

RRectCoverage::SolidSpan RRectCoverage::solidSpan(int y) const {
  SolidSpan span;
  if (isEmpty()) {
    return span;
  }
  // Every pixel in the span shares this vertical overlap. The ceil and floor below drop the partly
  // covered columns at the straight edges.
  span.value = static_cast<float>(overlap(y, y + 1.0, _bounds.top, _bounds.bottom));
  double left = std::ceil(_bounds.left);
  double right = std::floor(_bounds.right);
  const double centerY = y + 0.5;
  for (int i = 0; i < _cornerCount; ++i) {
    const Corner& corner = _corners[i];
    if ((centerY - corner.centerY) * corner.directionY <= 0) {
      continue;
    }
    // `at` leaves a pixel to the straight edges when its centre is on the inner side of the
    // corner's centre.
    if (corner.directionX < 0) {
      // Example: a centre x of 4.2 gives ceil(3.7) = 4. Pixel 3's centre, 3.5, is still in the
      // corner; pixel 4's is not.
      left = std::max(left, std::ceil(corner.centerX - 0.5));
    } else {
      // Example: a centre x of 16.3 gives floor(15.8) + 1 = 16, so pixel 15 (centre 15.5) is
      // included and pixel 16 is not.
      right = std::min(right, std::floor(corner.centerX - 0.5) + 1);
    }
  }
  span.left = PixelRect::toPixel(left);
  span.right = std::max(span.left, PixelRect::toPixel(right));
  return span;
}

// Signed distance from an ellipse around the origin, negative inside; exact for circles and a
// close approximation for ellipses near their outline, which is all anti-aliasing needs.
double RRectCoverage::ellipseDistance(double x, double y, double radiusX, double radiusY) {
  if (radiusX == radiusY) {
    return std::hypot(x, y) - radiusX;
  }
  const double k0 = std::hypot(x / radiusX, y / radiusY);
  const double k1 = std::hypot(x / (radiusX * radiusX), y / (radiusY * radiusY));
  // k1 is zero only at the ellipse centre, which lies the smaller radius inside the outline.
  if (k1 == 0) {
    return -std::min(radiusX, radiusY);
  }
  return k0 * (k0 - 1) / k1;
}

}  // namespace toolkit
