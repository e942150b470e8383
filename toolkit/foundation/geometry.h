#pragma once

#include <string>

namespace toolkit {

struct Offset {
  double dx = 0;
  double dy = 0;
  bool operator==(const Offset&) const = default;
  Offset operator+(const Offset& o) const { return {dx + o.dx, dy + o.dy}; }
  Offset operator-(const Offset& o) const { return {dx - o.dx, dy - o.dy}; }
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
  Rect shift(Offset o) const { return {left + o.dx, top + o.dy, right + o.dx, bottom + o.dy}; }
  Rect intersect(const Rect& o) const;
  bool operator==(const Rect&) const = default;
};

// "Rect.fromLTRB(0.0, 0.0, 20.0, 40.0)"
std::string toString(const Rect& rect);
std::string toString(const Offset& offset);
std::string toString(const Size& size);

}  // namespace toolkit
