#pragma once

#include <string>

namespace toolkit {

struct Offset {
  double dx = 0;
  double dy = 0;
  bool operator==(const Offset&) const = default;
  Offset operator+(const Offset& o) const { return {dx + o.dx, dy + o.dy}; }
  Offset operator-(const Offset& o) const { return {dx - o.dx, dy - o.dy}; }
  Offset operator*(double factor) const { return {dx * factor, dy * factor}; }
};

struct Size {
  double width = 0;
  double height = 0;
  bool operator==(const Size&) const = default;
};

// An axis-aligned rectangle by its four edges. Edges are taken as given: a rectangle whose right
// lies left of its left edge has a negative width.
struct Rect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  static Rect fromLTWH(double left, double top, double width, double height) {
    return {left, top, left + width, top + height};
  }
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  Offset topLeft() const { return {left, top}; }
  bool isEmpty() const { return !(left < right && top < bottom); }
  // Left and top edges belong to the rectangle, right and bottom edges do not.
  bool contains(Offset p) const {
    return left <= p.dx && p.dx < right && top <= p.dy && p.dy < bottom;
  }
  Offset center() const { return {(left + right) / 2, (top + bottom) / 2}; }
  Rect shift(Offset o) const { return {left + o.dx, top + o.dy, right + o.dx, bottom + o.dy}; }
  Rect inflate(double delta) const {
    return {left - delta, top - delta, right + delta, bottom + delta};
  }
  Rect deflate(double delta) const { return inflate(-delta); }
  Rect intersect(const Rect& o) const;
  bool operator==(const Rect&) const = default;
};

// The radii of one elliptical corner.
struct Radius {
  double x = 0;
  double y = 0;

  static Radius circular(double radius) { return {radius, radius}; }
  static Radius elliptical(double x, double y) { return {x, y}; }
  bool operator==(const Radius&) const = default;
};

// A rectangle with rounded corners. Radii are taken as given; whoever draws the shape shrinks
// radii that do not fit their sides.
struct RRect {
  Rect rect;
  Radius topLeft;
  Radius topRight;
  Radius bottomRight;
  Radius bottomLeft;

  static RRect fromRectAndRadius(const Rect& rect, Radius radius) {
    return {rect, radius, radius, radius, radius};
  }
  // Grows the rectangle by `delta` on every side and the rounded corners' radii with it (never
  // below zero); a square corner stays square, as the outline of a stroke keeps it.
  RRect inflate(double delta) const;
  RRect deflate(double delta) const { return inflate(-delta); }
  RRect shift(Offset o) const {
    return {rect.shift(o), topLeft, topRight, bottomRight, bottomLeft};
  }
  bool operator==(const RRect&) const = default;
};

// "Rect.fromLTRB(0.0, 0.0, 20.0, 40.0)"
std::string toString(const Rect& rect);
std::string toString(const Offset& offset);
std::string toString(const Size& size);

}  // namespace toolkit
