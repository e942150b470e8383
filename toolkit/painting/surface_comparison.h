#pragma once

#include "toolkit/painting/surface.h"

namespace toolkit {

// How far two surfaces are apart, for golden-frame checks.
struct SurfaceComparison {
  bool sameSize = false;
  // Pixels where some channel differs by more than the tolerance.
  int differingPixels = 0;
  // The largest difference of one channel over all pixels.
  int largestChannelDifference = 0;

  bool matches() const { return sameSize && differingPixels == 0; }
};

// Compares channel by channel; a difference up to `channelTolerance` (of 255) counts as equal.
SurfaceComparison compareSurfaces(const Surface& actual, const Surface& expected,
                                  int channelTolerance);

}  // namespace toolkit
