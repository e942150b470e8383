/*
 * Compares two surfaces pixel by pixel for golden checks. It reports how many pixels exceed a
 * per-channel tolerance and the worst channel difference seen.
 */
#include "toolkit/painting/surface_comparison.h"

#include <algorithm>
#include <cstdlib>

namespace toolkit {
namespace {

int largestChannelDifference(std::uint32_t a, std::uint32_t b) {
  int largest = 0;
  // Covers all four bytes, so alpha differences count as well as colour ones.
  for (int shift = 0; shift < 32; shift += 8) {
    const int difference =
        std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    largest = std::max(largest, difference);
  }
  return largest;
}

}  // namespace

SurfaceComparison compareSurfaces(const Surface& actual, const Surface& expected,
                                  int channelTolerance) {
  SurfaceComparison result;
  result.sameSize = actual.width() == expected.width() && actual.height() == expected.height();
  // With different sizes no pixels are compared, and both counts stay zero.
  if (!result.sameSize) {
    return result;
  }
  // Equal sizes make the two flat buffers line up index by index.
  for (std::size_t i = 0; i < actual.pixels().size(); ++i) {
    const int difference = largestChannelDifference(actual.pixels()[i], expected.pixels()[i]);
    result.largestChannelDifference = std::max(result.largestChannelDifference, difference);
    if (difference > channelTolerance) {
      ++result.differingPixels;
    }
  }
  return result;
}

}  // namespace toolkit
