/*
 * Tests formatDouble, which writes the shortest string that reads back to the same double and adds
 * ".0" to whole values, and formatFixed, which rounds to a fixed number of decimals.
 */
#include "toolkit/foundation/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace toolkit {
namespace {

TEST(NumberFormat, ShortestRoundTripWithPointZeroForWholeValues) {
  // Plain decimals are used from 1e-6 up to 1e20. At 1e-7 and 1e21 the output switches to exponent
  // form, with no ".0".
  const std::pair<double, const char*> cases[] = {
      {5.0, "5.0"},
      {1.0, "1.0"},
      {0.5, "0.5"},
      {-3.25, "-3.25"},
      {0.1, "0.1"},
      {0.42000000000000004, "0.42000000000000004"},
      {100.0, "100.0"},
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {1e-6, "0.000001"},
      {1e-7, "1e-7"},
      {1.5e-7, "1.5e-7"},
      {1e21, "1e+21"},
      {1e20, "100000000000000000000.0"},
      {21.000000000000004, "21.000000000000004"},
  };
  for (const auto& [value, expected] : cases) {
    // The expected string is streamed so that a failure names the case that failed.
    EXPECT_EQ(formatDouble(value), expected) << expected;
  }
  EXPECT_EQ(formatDouble(std::nan("")), "NaN");
  EXPECT_EQ(formatDouble(-std::numeric_limits<double>::infinity()), "-Infinity");
}

TEST(NumberFormat, FixedDecimalsRoundExactTiesAwayFromZero) {
  // 0.0625 is exact in binary, so with 3 digits it is a true tie and rounds away from zero to
  // 0.063 and -0.063. 0.9996 and 0.999999 carry into the units digit and give 1.000.
  const std::tuple<double, int, const char*> cases[] = {
      {0.18327, 3, "0.183"},  {0.5, 3, "0.500"},     {0.0625, 3, "0.063"},
      {-0.0625, 3, "-0.063"}, {1.0005, 3, "1.000"},  // the double lies just below the tie
      {0.9996, 3, "1.000"},   {2.5, 0, "3"},         {0.0, 3, "0.000"},
      {0.999999, 3, "1.000"}, {12.3456, 2, "12.35"},
  };
  for (const auto& [value, digits, expected] : cases) {
    EXPECT_EQ(formatFixed(value, digits), expected) << expected;
  }
}

}  // namespace
}  // namespace toolkit
