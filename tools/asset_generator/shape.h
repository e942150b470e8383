#pragma once

#include <functional>
#include <vector>

#include "geometry.h"

namespace asset_generator {

// A filled region in a part's own coordinates: a membership test and a box that holds it.
class Shape {
 public:
  using Test = std::function<bool(Vec2)>;

  Shape(Test test, Box bounds) : _test(std::move(test)), _bounds(bounds) {}

  static Shape ellipse(Vec2 centre, double rx, double ry);
  static Shape circle(Vec2 centre, double r) { return ellipse(centre, r, r); }
  // A rounded box between an ellipse and a rectangle: |x/rx|^e + |y/ry|^e <= 1. Small shapes
  // drawn so have no lone pixel at their tips.
  static Shape superellipse(Vec2 centre, double rx, double ry, double exponent);
  // Every point within `radius` of the segment from `from` to `to`.
  static Shape capsule(Vec2 from, Vec2 to, double radius);
  // A convex or concave polygon, by the even-odd rule.
  static Shape polygon(std::vector<Vec2> points);
  static Shape rect(Box box);

  bool contains(Vec2 p) const { return _test(p); }
  const Box& bounds() const { return _bounds; }

  Shape unite(const Shape& other) const;
  Shape intersect(const Shape& other) const;
  Shape subtract(const Shape& other) const;
  // The same region moved by `offset`.
  Shape moved(Vec2 offset) const;

 private:
  Test _test;
  Box _bounds;
};

}  // namespace asset_generator
