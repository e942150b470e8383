/*
 * Tests RRectCoverage. Through at(x, y) it gives the fraction of each pixel a rounded rectangle
 * covers. Through solidSpan(y) it gives a run [left, right) of row y whose pixels all share one
 * coverage value. The shapes have fractional edges, a full circle, four different corners
 * including an elliptical and a zero one, and a strip 1.5 wide with radius 3. Rows from -1 to 31
 * reach beyond each shape.
 */
#include "toolkit/painting/rrect_coverage.h"

#include <gtest/gtest.h>

namespace toolkit {
namespace {

TEST(RRectCoverage, SolidSpansHaveTheCoverageOfEachPixelInThem) {
  const RRect shapes[] = {
      RRect::fromRectAndRadius(Rect{2.3, 1.6, 37.5, 28.2}, Radius::circular(8)),
      RRect::fromRectAndRadius(Rect{0, 0, 30, 30}, Radius::circular(15)),
      RRect{Rect{3.5, 2.5, 33.5, 20.5}, Radius::elliptical(10, 4), Radius{}, Radius::circular(6),
            Radius::elliptical(2, 9)},
      RRect::fromRectAndRadius(Rect{5, 5, 6.5, 30}, Radius::circular(3)),
  };
  for (const RRect& shape : shapes) {
    const RRectCoverage coverage(shape);
    for (int y = -1; y < 32; ++y) {
      const auto span = coverage.solidSpan(y);
      for (int x = span.left; x < span.right; ++x) {
        EXPECT_FLOAT_EQ(coverage.at(x, y), span.value) << x << "," << y;
      }
    }
  }
}

TEST(RRectCoverage, ShrinksRadiiThatDoNotFit) {
  // Radii of 20 on a 10 × 10 square become 5: a circle.
  const RRectCoverage tooRound(RRect::fromRectAndRadius(Rect{0, 0, 10, 10}, Radius::circular(20)));
  const RRectCoverage circle(RRect::fromRectAndRadius(Rect{0, 0, 10, 10}, Radius::circular(5)));
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      EXPECT_EQ(tooRound.at(x, y), circle.at(x, y)) << x << "," << y;
    }
  }
  // The corner pixel lies wholly outside the circle and the centre pixel wholly inside it.
  EXPECT_EQ(circle.at(0, 0), 0.0f);
  EXPECT_EQ(circle.at(5, 5), 1.0f);
}

}  // namespace
}  // namespace toolkit
