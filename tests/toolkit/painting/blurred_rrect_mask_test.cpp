/*
 * Checks BlurredRRectMask against a reference blur for three sigmas. The reference blurs
 * full-resolution coverage of the same rounded rectangle over the shape's pixel bounds, grown by
 * the mask's reach. The mask is sampled row by row over that same area, and no value may differ by
 * 0.03 or more.
 */
#include "toolkit/painting/blurred_rrect_mask.h"

#include <gtest/gtest.h>

#include <cmath>

#include "toolkit/painting/gaussian_blur.h"
#include "toolkit/painting/rrect_coverage.h"

namespace toolkit {
namespace {

// The blur done the slow way: full-resolution coverage through the Gaussian.
std::vector<float> fullResolution(const RRect& shape, double sigma, const PixelRect& area) {
  const RRectCoverage coverage(shape);
  // Row-major: the pixel (x, y) is stored at (y − top) × width + (x − left).
  std::vector<float> values(static_cast<std::size_t>(area.width()) * area.height());
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      values[static_cast<std::size_t>(y - area.top) * area.width() + (x - area.left)] =
          coverage.at(x, y);
    }
  }
  gaussianBlur(values, area.width(), area.height(), sigma);
  return values;
}

TEST(BlurredRRectMask, MatchesAFullResolutionBlur) {
  for (double sigma : {1.5, 5.0, 14.8}) {
    const RRect shape =
        RRect::fromRectAndRadius(Rect{40.3, 30.6, 210.5, 120.2}, Radius::circular(18));
    const int reach = BlurredRRectMask::reach(sigma);
    // Growing the area by the reach gives the blur's fall-off room, so the comparison covers the
    // whole spread of the shadow.
    const PixelRect area = PixelRect::enclosing(shape.rect).inflate(reach);
    const BlurredRRectMask mask(shape, sigma, area);
    const std::vector<float> expected = fullResolution(shape, sigma, area);
    float largestDifference = 0;
    std::vector<float> row(static_cast<std::size_t>(area.width()));
    for (int y = area.top; y < area.bottom; ++y) {
      // Fills row with the mask's values for x from area.left up to area.right.
      mask.sampleRow(y, area.left, area.right, row.data());
      for (int x = 0; x < area.width(); ++x) {
        const float difference =
            std::abs(row[x] - expected[static_cast<std::size_t>(y - area.top) * area.width() + x]);
        largestDifference = std::max(largestDifference, difference);
      }
    }
    EXPECT_LT(largestDifference, 0.03f) << sigma;
  }
}

}  // namespace
}  // namespace toolkit
