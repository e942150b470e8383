#pragma once

namespace toolkit {

// Space around the four sides of a box, in logical pixels.
struct EdgeInsets {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  static constexpr EdgeInsets all(double value) { return {value, value, value, value}; }
  static constexpr EdgeInsets symmetric(double horizontal, double vertical) {
    return {horizontal, vertical, horizontal, vertical};
  }
  constexpr double horizontal() const { return left + right; }
  constexpr double vertical() const { return top + bottom; }
  bool operator==(const EdgeInsets&) const = default;
};

}  // namespace toolkit
