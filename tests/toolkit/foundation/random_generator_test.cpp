#include "toolkit/foundation/random_generator.h"

#include <gtest/gtest.h>

#include "tests/support/toolkit/scripted_random_generator.h"
#include "toolkit/foundation/errors.h"

namespace toolkit {
namespace {

TEST(RandomGenerator, SeededGeneratorsRepeatAndStayInRange) {
  RandomGenerator a(42);
  RandomGenerator b(42);
  for (int i = 0; i < 1000; ++i) {
    const double x = a.nextDouble();
    EXPECT_EQ(x, b.nextDouble());
    EXPECT_GE(x, 0.0);
    EXPECT_LT(x, 1.0);
    const int n = a.nextInt(7);
    EXPECT_EQ(n, b.nextInt(7));
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 7);
  }
  EXPECT_THROW(a.nextInt(0), RangeError);
}

TEST(RandomGenerator, UnseededGeneratorsDiffer) {
  RandomGenerator a;
  RandomGenerator b;
  bool differ = false;
  for (int i = 0; i < 4 && !differ; ++i) {
    differ = a.nextDouble() != b.nextDouble();
  }
  EXPECT_TRUE(differ);
}

TEST(ScriptedRandomGenerator, ReturnsScriptedDrawsThenFailsOrFallsBack) {
  testing::ScriptedRandomGenerator scripted({0.3, 0.0}, {6});
  EXPECT_EQ(scripted.nextDouble(), 0.3);
  EXPECT_EQ(scripted.nextDouble(), 0.0);
  EXPECT_EQ(scripted.nextInt(7), 6);
  EXPECT_THROW(scripted.nextDouble(), StateError);
  EXPECT_EQ(scripted.intBoundsAsked(), std::vector<int>{7});

  testing::ScriptedRandomGenerator withFallback({0.25}, {}, 7);
  EXPECT_EQ(withFallback.nextDouble(), 0.25);
  EXPECT_LT(withFallback.nextDouble(), 1.0);
}

}  // namespace
}  // namespace toolkit
