/*
 * Implements rectangle intersection, rounded-rectangle inflation and text forms of geometry
 * values, whose numbers go through formatDouble.
 */
#include "toolkit/foundation/geometry.h"

#include <algorithm>

#include "toolkit/foundation/number_format.h"

namespace toolkit {

Rect Rect::intersect(const Rect& o) const {
  // Disjoint rectangles give inverted edges: (0,0,10,10) meeting (20,0,30,10) gives (20,0,10,10),
  // with width -10, which isEmpty reports.
  return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
          std::min(bottom, o.bottom)};
}

RRect RRect::inflate(double delta) const {
  auto grow = [delta](Radius r) {
    // A positive radius of 4 deflated by 6 stops at 0, and a zero radius stays 0 even when
    // inflated by 3.
    auto one = [delta](double radius) { return radius > 0 ? std::max(0.0, radius + delta) : 0.0; };
    return Radius{one(r.x), one(r.y)};
  };
  return {rect.inflate(delta), grow(topLeft), grow(topRight), grow(bottomRight), grow(bottomLeft)};
}

std::string toString(const Rect& rect) {
  return "Rect.fromLTRB(" + formatDouble(rect.left) + ", " + formatDouble(rect.top) + ", " +
         formatDouble(rect.right) + ", " + formatDouble(rect.bottom) + ")";
}

std::string toString(const Offset& offset) {
  return "Offset(" + formatDouble(offset.dx) + ", " + formatDouble(offset.dy) + ")";
}

std::string toString(const Size& size) {
  return "Size(" + formatDouble(size.width) + ", " + formatDouble(size.height) + ")";
}

}  // namespace toolkit
