/*
 * Checks gaussianBlur, which blurs a row-major grid of floats in place with a given sigma. The
 * test blurs a single unit value at the middle of an 81 × 81 grid. The result must keep a total of
 * 1, spread with a second moment of about sigma² equally in x and y, and peak at the centre. At
 * sigma 6 the edge lies 40 pixels, more than six sigma, from the centre, so almost no mass is lost
 * at the borders.
 */
#include "toolkit/painting/gaussian_blur.h"

#include <gtest/gtest.h>

namespace toolkit {
namespace {

TEST(GaussianBlur, SpreadsAnImpulseWithTheGaussiansVarianceAndKeepsItsMass) {
  for (double sigma : {1.0, 2.5, 6.0}) {
    const int size = 81;
    const int middle = size / 2;
    std::vector<float> values(size * size, 0.0f);
    values[middle * size + middle] = 1.0f;
    gaussianBlur(values, size, size, sigma);
    double mass = 0;
    double varianceX = 0;
    double varianceY = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const double v = values[y * size + x];
        mass += v;
        varianceX += v * (x - middle) * (x - middle);
        varianceY += v * (y - middle) * (y - middle);
      }
    }
    EXPECT_NEAR(mass, 1.0, 1e-3) << sigma;
    // The tolerance is 15 % of sigma² plus 0.2: 0.35 at sigma 1 and 5.6 at sigma 6.
    EXPECT_NEAR(varianceX, sigma * sigma, 0.15 * sigma * sigma + 0.2) << sigma;
    EXPECT_NEAR(varianceY, varianceX, 1e-3) << sigma;
    EXPECT_GT(values[middle * size + middle], values[middle * size + middle + 1]);
  }
}

}  // namespace
}  // namespace toolkit
