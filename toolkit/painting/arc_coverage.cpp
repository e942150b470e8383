/*
 * Computes antialiased coverage of a ring segment per device pixel as the product of two ramps. A
 * radial ramp spans the inner and outer edges, and an angular ramp spans the two straight ends.
 * Each ramp runs half a pixel on either side of its edge, measured from the pixel's centre. The
 * constructor turns a negative sweep into a positive one starting from the other end, so angles
 * are always measured forward from `_start`.
 */
#include "toolkit/painting/arc_coverage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace toolkit {
namespace {

constexpr double fullTurn = 2 * std::numbers::pi;

double clamp01(double value) {
  return std::clamp(value, 0.0, 1.0);
}

// An angle brought into [0, 2π).
double normalized(double angle) {
  const double wrapped = std::fmod(angle, fullTurn);
  return wrapped < 0 ? wrapped + fullTurn : wrapped;
}

}  // namespace

ArcCoverage::ArcCoverage(Offset center, double innerRadius, double outerRadius, double startAngle,
                         double sweepAngle)
    : _center(center), _innerRadius(std::max(0.0, innerRadius)), _outerRadius(outerRadius) {
  // Checked before the sign change so that a sweep of -2π or less also counts as a whole circle.
  _fullCircle = std::abs(sweepAngle) >= fullTurn;
  if (sweepAngle < 0) {
    startAngle += sweepAngle;
    sweepAngle = -sweepAngle;
  }
  _start = normalized(startAngle);
  _sweep = sweepAngle;
}

Rect ArcCoverage::bounds() const {
  return {_center.dx - _outerRadius, _center.dy - _outerRadius, _center.dx + _outerRadius,
          _center.dy + _outerRadius};
}

float ArcCoverage::at(int x, int y) const {
  const double dx = x + 0.5 - _center.dx;
  const double dy = y + 0.5 - _center.dy;
  const double distance = std::hypot(dx, dy);
  // With an outer radius of 10: a centre at distance 9.5 gives 1, at 10 gives 0.5, and at 10.5
  // gives 0.
  double radial = clamp01(_outerRadius - distance + 0.5);
  if (_innerRadius > 0) {
    // The inner ramp is subtracted, so pixels well inside the inner radius end at 0 and those
    // straddling it get a fraction.
    radial -= clamp01(_innerRadius - distance + 0.5);
  }
  if (radial <= 0) {
    return 0;
  }
  if (_fullCircle) {
    return static_cast<float>(radial);
  }
  return static_cast<float>(radial * angularCoverage(dx, dy, distance));
}

// Measures how far inside the angular range the pixel's centre lies, along the circle through it;
// within half a pixel of an end the coverage ramps.
double ArcCoverage::angularCoverage(double dx, double dy, double distance) const {
  // The pixel's angle measured forward from the start, in [0, 2π).
  const double offset = normalized(std::atan2(dy, dx) - _start);
  double signedDistance = 0;
  if (offset <= _sweep) {
    // Inside the range: the arc length from the pixel to the nearer end, at the pixel's radius.
    // For example, 0.05 rad at distance 10 is 0.5 px, giving full coverage.
    signedDistance = std::min(offset, _sweep - offset) * distance;
  } else {
    // Outside: the arc length past the end or before the start, whichever is nearer going around,
    // taken as negative.
    signedDistance = -std::min(offset - _sweep, fullTurn - offset) * distance;
  }
  return clamp01(0.5 + signedDistance);
}

}  // namespace toolkit
