/*
 * Builds, combines and applies layout constraints. Every result lists min and max width, then min
 * and max height, in that order.
 */
#include "toolkit/rendering/box_constraints.h"

#include <algorithm>

namespace toolkit {

BoxConstraints BoxConstraints::tight(Size size) {
  return {size.width, size.width, size.height, size.height};
}

BoxConstraints BoxConstraints::loose(Size size) {
  return {0, size.width, 0, size.height};
}

BoxConstraints BoxConstraints::tightFor(std::optional<double> width, std::optional<double> height) {
  BoxConstraints result;
  if (width) {
    result.minWidth = result.maxWidth = *width;
  }
  if (height) {
    result.minHeight = result.maxHeight = *height;
  }
  return result;
}

BoxConstraints BoxConstraints::loosen() const {
  return {0, maxWidth, 0, maxHeight};
}

BoxConstraints BoxConstraints::enforce(const BoxConstraints& other) const {
  // std::clamp needs other's minimum to be no larger than its maximum. For example, {0, 200}
  // inside other {50, 100} gives {50, 100}.
  return {std::clamp(minWidth, other.minWidth, other.maxWidth),
          std::clamp(maxWidth, other.minWidth, other.maxWidth),
          std::clamp(minHeight, other.minHeight, other.maxHeight),
          std::clamp(maxHeight, other.minHeight, other.maxHeight)};
}

BoxConstraints BoxConstraints::deflate(const EdgeInsets& insets) const {
  const double horizontal = insets.horizontal();
  const double vertical = insets.vertical();
  // Example: min 30 and max 100 with 40 of horizontal insets gives min 0 and max 60. The max never
  // drops below the new min.
  const double deflatedMinWidth = std::max(0.0, minWidth - horizontal);
  const double deflatedMinHeight = std::max(0.0, minHeight - vertical);
  return {deflatedMinWidth, std::max(deflatedMinWidth, maxWidth - horizontal), deflatedMinHeight,
          std::max(deflatedMinHeight, maxHeight - vertical)};
}

double BoxConstraints::constrainWidth(double width) const {
  // Taking the larger bound keeps clamp valid when max is below min; in that case min wins.
  return std::clamp(width, minWidth, std::max(minWidth, maxWidth));
}

double BoxConstraints::constrainHeight(double height) const {
  return std::clamp(height, minHeight, std::max(minHeight, maxHeight));
}

}  // namespace toolkit
