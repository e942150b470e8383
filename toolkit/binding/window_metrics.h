#pragma once

#include "toolkit/foundation/geometry.h"

namespace toolkit {

// The engine's view: its size in physical pixels and how many of them make one logical pixel.
struct WindowMetrics {
  int physicalWidth = 0;
  int physicalHeight = 0;
  double devicePixelRatio = 1.0;

  Size physicalSize() const { return {double(physicalWidth), double(physicalHeight)}; }
  Size logicalSize() const {
    return {physicalWidth / devicePixelRatio, physicalHeight / devicePixelRatio};
  }
  bool operator==(const WindowMetrics&) const = default;
};

}  // namespace toolkit
