#pragma once

#include "toolkit/foundation/geometry.h"

namespace toolkit {

// How much of each device pixel a ring segment covers: the points between two radii around a
// centre whose angle lies in [startAngle, startAngle + sweepAngle] (radians, clockwise on a
// screen, 0 pointing right). Square ends; an inner radius of 0 makes a pie slice.
class ArcCoverage {
 public:
  ArcCoverage(Offset center, double innerRadius, double outerRadius, double startAngle,
              double sweepAngle);

  float at(int x, int y) const;
  Rect bounds() const;

 private:
  double angularCoverage(double dx, double dy, double distance) const;

  Offset _center;
  double _innerRadius;
  double _outerRadius;
  double _start = 0;
  double _sweep = 0;
  bool _fullCircle = false;
};

}  // namespace toolkit
