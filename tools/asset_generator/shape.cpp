/*
 * Builds shapes as closures: each factory captures its parameters in a membership test and works
 * out a box that holds the region. The combinators copy the tests of their operands into a new
 * test, so a combined shape keeps its operands alive on its own. `unite` joins both boxes.
 * `intersect` and `subtract` keep the left shape's box, which still holds their result.
 */
#include "shape.h"

#include <algorithm>
#include <cmath>

namespace asset_generator {

Shape Shape::ellipse(Vec2 centre, double rx, double ry) {
  return Shape(
      [=](Vec2 p) {
        const double u = (p.x - centre.x) / rx;
        const double v = (p.y - centre.y) / ry;
        // Points exactly on the rim count as inside.
        return u * u + v * v <= 1.0;
      },
      {centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry});
}

Shape Shape::superellipse(Vec2 centre, double rx, double ry, double exponent) {
  return Shape(
      [=](Vec2 p) {
        // Exponent 2 gives the plain ellipse, and larger exponents square the shape off toward its
        // box.
        return std::pow(std::abs((p.x - centre.x) / rx), exponent) +
                   std::pow(std::abs((p.y - centre.y) / ry), exponent) <=
               1.0;
      },
      {centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry});
}

Shape Shape::capsule(Vec2 from, Vec2 to, double radius) {
  const Vec2 along = to - from;
  const double lengthSquared = along.x * along.x + along.y * along.y;
  return Shape(
      [=](Vec2 p) {
        // Projects p onto the segment and clamps it to the ends, which rounds the caps. For the
        // segment (0,0)–(10,0) with radius 2, p = (12,1) gives t = 1 and distance √5 ≈ 2.24, so p
        // is outside. A zero-length segment keeps t at 0 and gives a circle around `from`.
        double t = 0;
        if (lengthSquared > 0) {
          const Vec2 rel = p - from;
          t = std::clamp((rel.x * along.x + rel.y * along.y) / lengthSquared, 0.0, 1.0);
        }
        return (p - (from + along * t)).length() <= radius;
      },
      {std::min(from.x, to.x) - radius, std::min(from.y, to.y) - radius,
       std::max(from.x, to.x) + radius, std::max(from.y, to.y) + radius});
}

Shape Shape::polygon(std::vector<Vec2> points) {
  // Needs at least one point, because the box starts from the first.
  Box bounds{points.front().x, points.front().y, points.front().x, points.front().y};
  for (const Vec2& p : points) {
    bounds = bounds.unite({p.x, p.y, p.x, p.y});
  }
  return Shape(
      [points = std::move(points)](Vec2 p) {
        bool inside = false;
        // Casts a ray to the right and counts edge crossings. `j` trails `i` and starts at the
        // last point, so the closing edge is tested too. The first condition skips horizontal
        // edges, which also keeps the division away from zero.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
          const Vec2& a = points[i];
          const Vec2& b = points[j];
          if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
          }
        }
        return inside;
      },
      bounds);
}

Shape Shape::rect(Box box) {
  return Shape(
      [=](Vec2 p) {
        return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
      },
      box);
}

Shape Shape::unite(const Shape& other) const {
  return Shape([a = _test, b = other._test](Vec2 p) { return a(p) || b(p); },
               _bounds.unite(other._bounds));
}

Shape Shape::intersect(const Shape& other) const {
  return Shape([a = _test, b = other._test](Vec2 p) { return a(p) && b(p); }, _bounds);
}

Shape Shape::subtract(const Shape& other) const {
  return Shape([a = _test, b = other._test](Vec2 p) { return a(p) && !b(p); }, _bounds);
}

// Tests the point moved back by the offset against the original region.
Shape Shape::moved(Vec2 offset) const {
  return Shape([a = _test, offset](Vec2 p) { return a(p - offset); },
               {_bounds.left + offset.x, _bounds.top + offset.y, _bounds.right + offset.x,
                _bounds.bottom + offset.y});
}

}  // namespace asset_generator
