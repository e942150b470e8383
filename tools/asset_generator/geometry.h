#pragma once

#include <algorithm>
#include <cmath>

namespace asset_generator {

// A point or offset in pixels; y grows downwards, as in the images.
struct Vec2 {
  double x = 0;
  double y = 0;

  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(double k) const { return {x * k, y * k}; }
  double length() const { return std::hypot(x, y); }
};

// The point `degrees` around from straight down, `radius` away: 0 hangs down, 90 points to +x.
inline Vec2 polar(double degrees, double radius) {
  const double radians = degrees * 3.14159265358979323846 / 180.0;
  return {std::sin(radians) * radius, std::cos(radians) * radius};
}

inline Vec2 lerp(Vec2 a, Vec2 b, double t) {
  return a + (b - a) * t;
}

inline double lerp(double a, double b, double t) {
  return a + (b - a) * t;
}

// An axis-aligned box by its edges.
struct Box {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  Box unite(const Box& o) const {
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
            std::max(bottom, o.bottom)};
  }
};

// An affine map p -> (a x + b y + tx, c x + d y + ty), taking a part's own coordinates to the
// frame's pixels.
struct Affine {
  double a = 1;
  double b = 0;
  double c = 0;
  double d = 1;
  double tx = 0;
  double ty = 0;

  static Affine translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Moves every point right by `k` times its height above y = 0 (a lean).
  static Affine lean(double k) { return {1, -k, 0, 1, 0, 0}; }
  // Turns by `degrees` (clockwise on screen) about `centre`.
  static Affine rotate(double degrees, Vec2 centre) {
    const double radians = degrees * 3.14159265358979323846 / 180.0;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    return {cosine,
            -sine,
            sine,
            cosine,
            centre.x - cosine * centre.x + sine * centre.y,
            centre.y - sine * centre.x - cosine * centre.y};
  }
  // x mirrored about the vertical line through `centreX`.
  static Affine mirror(double centreX) { return {-1, 0, 0, 1, 2 * centreX, 0}; }

  Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  // This map followed by `next`.
  Affine then(const Affine& next) const {
    return {next.a * a + next.b * c,
            next.a * b + next.b * d,
            next.c * a + next.d * c,
            next.c * b + next.d * d,
            next.a * tx + next.b * ty + next.tx,
            next.c * tx + next.d * ty + next.ty};
  }
  Affine inverse() const {
    const double det = a * d - b * c;
    const double ia = d / det;
    const double ib = -b / det;
    const double ic = -c / det;
    const double id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ib * ty), -(ic * tx + id * ty)};
  }
  Box map(const Box& box) const {
    const Vec2 corners[] = {apply({box.left, box.top}), apply({box.right, box.top}),
                            apply({box.left, box.bottom}), apply({box.right, box.bottom})};
    Box result{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec2& p : corners) {
      result = result.unite({p.x, p.y, p.x, p.y});
    }
    return result;
  }
};

}  // namespace asset_generator
