#pragma once

#include <limits>
#include <optional>

#include "toolkit/foundation/geometry.h"
#include "toolkit/rendering/edge_insets.h"

namespace toolkit {

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The sizes a parent allows a child: widths in [minWidth, maxWidth], heights in
// [minHeight, maxHeight]; a maximum may be infinite.
struct BoxConstraints {
  double minWidth = 0;
  double maxWidth = kInfinity;
  double minHeight = 0;
  double maxHeight = kInfinity;

  static BoxConstraints tight(Size size);
  static BoxConstraints loose(Size size);
  // Tight on the axes given, unconstrained on the others.
  static BoxConstraints tightFor(std::optional<double> width, std::optional<double> height);

  bool isTight() const { return minWidth >= maxWidth && minHeight >= maxHeight; }
  bool hasBoundedWidth() const { return maxWidth < kInfinity; }
  bool hasBoundedHeight() const { return maxHeight < kInfinity; }

  // The same maxima with no minimum.
  BoxConstraints loosen() const;
  // These constraints moved inside `other`: each bound clamped to other's range.
  BoxConstraints enforce(const BoxConstraints& other) const;
  // What is left inside after taking the insets away.
  BoxConstraints deflate(const EdgeInsets& insets) const;

  double constrainWidth(double width) const;
  double constrainHeight(double height) const;
  Size constrain(Size size) const {
    return {constrainWidth(size.width), constrainHeight(size.height)};
  }
  Size biggest() const { return constrain({kInfinity, kInfinity}); }
  Size smallest() const { return constrain({0, 0}); }

  bool operator==(const BoxConstraints&) const = default;
};

}  // namespace toolkit
