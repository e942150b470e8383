/*
 * Tests compareSurfaces(actual, expected, tolerance). It counts the pixels with a channel
 * differing by more than the tolerance and records the largest channel difference. matches() needs
 * the same size and no such pixel.
 */
#include "toolkit/painting/surface_comparison.h"

#include <gtest/gtest.h>

namespace toolkit {
namespace {

TEST(SurfaceComparison, CountsPixelsBeyondTheTolerance) {
  Surface expected(3, 1);
  Surface actual(3, 1);
  expected.setPixel(0, 0, 0xFF101010);
  actual.setPixel(0, 0, 0xFF121010);
  expected.setPixel(1, 0, 0xFF101010);
  actual.setPixel(1, 0, 0xFF101030);

  // Pixel 0 differs by 2 in red, no more than the tolerance of 2. Pixel 1 differs by 0x20 in blue,
  // which counts, and pixel 2 is equal.
  const SurfaceComparison loose = compareSurfaces(actual, expected, 2);
  EXPECT_EQ(loose.differingPixels, 1);
  EXPECT_EQ(loose.largestChannelDifference, 0x20);
  EXPECT_FALSE(loose.matches());
  // A tolerance equal to the largest difference passes, so only differences strictly greater
  // count.
  EXPECT_TRUE(compareSurfaces(actual, expected, 0x20).matches());
}

TEST(SurfaceComparison, SurfacesOfAnotherSizeNeverMatch) {
  // Even a tolerance of 255 cannot make surfaces of different sizes match.
  const SurfaceComparison comparison = compareSurfaces(Surface(2, 2), Surface(2, 3), 255);
  EXPECT_FALSE(comparison.sameSize);
  EXPECT_FALSE(comparison.matches());
}

}  // namespace
}  // namespace toolkit
