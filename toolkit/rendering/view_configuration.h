#pragma once

#include "toolkit/foundation/geometry.h"

namespace toolkit {

// A view's size in logical pixels and how many physical pixels make one logical pixel.
struct ViewConfiguration {
  Size logicalSize;
  double devicePixelRatio = 1.0;

  bool operator==(const ViewConfiguration&) const = default;
};

}  // namespace toolkit
