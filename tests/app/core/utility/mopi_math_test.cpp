/*
 * Tests the random helpers in MopiMath and pickWeighted. Most checks feed them a
 * ScriptedRandomGenerator, which hands back its queued doubles and ints in order, so each result
 * can be traced by hand. Where the spread of results matters, a seeded toolkit::RandomGenerator
 * runs thousands of times instead. argumentErrorOf turns a thrown toolkit::ArgumentError into its
 * message, so each rejection is checked by its exact wording. The scripted generator also reports
 * how many doubles were drawn and which int bounds were asked for. That shows whether a check
 * comes before any draw and which bound getRandomInt passes.
 */
#include "app/core/utility/mopi_math.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <utility>

#include "tests/support/toolkit/scripted_random_generator.h"
#include "toolkit/foundation/errors.h"

namespace app {
namespace {

using toolkit::testing::ScriptedRandomGenerator;

// Runs call and returns the message of a toolkit::ArgumentError it throws, or the text "no error"
// if it returns normally; an exception of any other type is not caught here and fails the test.
template <typename F>
std::string argumentErrorOf(F&& call) {
  try {
    call();
  } catch (const toolkit::ArgumentError& error) {
    return error.message();
  }
  return "no error";
}

TEST(MopiMath, GetRandomDoubleDrawsInItsRangeOrRejectsAnEmptyRange) {
  // No doubles are queued for the two calls that must be rejected: one with min equal to max, one
  // with min above max.
  ScriptedRandomGenerator none({});
  EXPECT_EQ(argumentErrorOf([&] { MopiMath::getRandomDouble(none, 5, 5); }),
            "min must be less than max. Got min: 5.0, max: 5.0");
  EXPECT_EQ(argumentErrorOf([&] { MopiMath::getRandomDouble(none, 2, 0.5); }),
            "min must be less than max. Got min: 2.0, max: 0.5");
  ScriptedRandomGenerator draws({0.0, 0.5, 0.9999999999999999});
  // The expected values follow min + draw × (max − min): 0.5 + 0 × 1.5 = 0.5, then 0.5 + 0.5 × 1.5
  // = 1.25.
  EXPECT_EQ(MopiMath::getRandomDouble(draws, 0.5, 2), 0.5);
  EXPECT_EQ(MopiMath::getRandomDouble(draws, 0.5, 2), 1.25);
  // The largest double below 1 must still land under max, so the range is open at its top.
  EXPECT_LT(MopiMath::getRandomDouble(draws, 0.5, 2), 2.0);
}

TEST(MopiMath, GetRandomNormalChecksItsDeviationAndAlwaysDrawsTwice) {
  ScriptedRandomGenerator none({});
  EXPECT_EQ(argumentErrorOf([&] { MopiMath::getRandomNormal(none, 4, 0); }),
            "stdDev must be positive. Got: 0.0");
  // normalIntAtLeast1 rejects a bad deviation with the same message as getRandomNormal.
  EXPECT_EQ(argumentErrorOf([&] { MopiMath::normalIntAtLeast1(none, 4, -1); }),
            "stdDev must be positive. Got: -1.0");
  EXPECT_EQ(none.doublesDrawn(), 0) << "the check comes before any draw";

  // With a first draw of 0 the result is still exactly the mean, and the count of 2 shows the
  // second uniform is taken as well.
  ScriptedRandomGenerator zero({0.0, 0.25});
  EXPECT_EQ(MopiMath::getRandomNormal(zero, 7, 2), 7.0);
  EXPECT_EQ(zero.doublesDrawn(), 2);

  // u1 = e^-0.5 makes the root 1; u2 = 0 makes the cosine 1: mean + stdDev.
  ScriptedRandomGenerator one({std::exp(-0.5), 0.0});
  EXPECT_DOUBLE_EQ(MopiMath::getRandomNormal(one, 10, 3), 13.0);
}

TEST(MopiMath, NormalIntAtLeast1RoundsHalvesAwayFromZeroAndNeverGoesBelowOne) {
  // A first draw of 1 makes the root √(−2 ln 1) exactly 0, so the normal value is the mean itself
  // on every platform, whatever its libm: the rounding alone is under test.
  const std::pair<double, int> cases[] = {{2.5, 3},  {3.5, 4},  {1.49, 1}, {0.5, 1},
                                          {-0.5, 1}, {-3.2, 1}, {7.5, 8}};
  // A mean of the form n.5 rounds away from zero, so 2.5 gives 3, not 2. Results below 1 are
  // raised to 1: −0.5 would round to −1 and −3.2 to −3.
  for (const auto& [mean, expected] : cases) {
    // Four doubles: the ASSERT's getRandomNormal takes the first pair and normalIntAtLeast1 the
    // second, and each pair starts with 1.
    ScriptedRandomGenerator exact({1.0, 0.25, 1.0, 0.25});
    ASSERT_EQ(MopiMath::getRandomNormal(exact, mean, 1), mean);
    EXPECT_EQ(MopiMath::normalIntAtLeast1(exact, mean, 1), expected) << mean;
  }

  // A fixed seed gives the same 10000 draws on each run. For mean 4 and deviation 1, results from
  // 3 to 5 come from normals in [2.5, 5.5), which is ±1.5 deviations, about 86.6%, so more than
  // 8000 is expected.
  toolkit::RandomGenerator seeded(11);
  std::map<int, int> counts;
  for (int i = 0; i < 10000; ++i) {
    const int n = MopiMath::normalIntAtLeast1(seeded, 4, 1);
    ASSERT_GE(n, 1);
    ++counts[n];
  }
  EXPECT_GT(counts[3] + counts[4] + counts[5], 8000) << "mostly 3 to 5";
}

TEST(MopiMath, NormalIntAtLeast1GivesOneWhenItsMeanOrDeviationIsNotFinite) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double infinity = std::numeric_limits<double>::infinity();
  const std::pair<double, double> cases[] = {
      {nan, 1}, {infinity, 1}, {-infinity, 1}, {4, infinity}};
  // A NaN or infinite mean, or an infinite deviation, gives 1 and does not throw.
  for (const auto& [mean, stdDev] : cases) {
    ScriptedRandomGenerator random({0.5, 0.25});
    EXPECT_EQ(MopiMath::normalIntAtLeast1(random, mean, stdDev), 1) << mean << ", " << stdDev;
  }
  ScriptedRandomGenerator random({0.5, 0.25});
  // A NaN deviation is different: NaN fails the positivity check, so it throws.
  EXPECT_NE(argumentErrorOf([&] { MopiMath::normalIntAtLeast1(random, 4, nan); }), "no error")
      << "a deviation of NaN is not above 0";
}

TEST(MopiMath, GetRandomIntIsUniformFromFiveToEleven) {
  // No doubles; the two queued ints 0 and 6 map to 5 and 11, the two ends of the range.
  ScriptedRandomGenerator draws({}, {0, 6});
  EXPECT_EQ(MopiMath::getRandomInt(draws), 5);
  EXPECT_EQ(MopiMath::getRandomInt(draws), 11);
  // Each call asks for a bound of 7, the count of the values 5 through 11.
  EXPECT_EQ(draws.intBoundsAsked(), (std::vector<int>{7, 7}));

  // 7000 draws over 7 values expect about 1000 each. The slack of 150 is about five standard
  // deviations, since √(7000 × 1/7 × 6/7) ≈ 29.3.
  toolkit::RandomGenerator seeded(3);
  std::map<int, int> counts;
  for (int i = 0; i < 7000; ++i) {
    ++counts[MopiMath::getRandomInt(seeded)];
  }
  ASSERT_EQ(counts.size(), 7u);
  for (const auto& [value, count] : counts) {
    EXPECT_GE(value, 5);
    EXPECT_LE(value, 11);
    EXPECT_NEAR(count, 1000, 150) << value;
  }
}

TEST(PickWeighted, ReturnsTheFirstKeyWhoseRunningSumReachesTheTarget) {
  const WeightMap weights{{"idle", 0.3}, {"blink_3", 0.7}};
  // The running sums are 0.3 for idle and 1.0 for blink_3. A draw of exactly 0.3 still picks idle
  // because reaching the sum is enough, and the next double above 0.3 moves on to blink_3.
  const std::pair<double, const char*> cases[] = {
      {0.0, "idle"}, {0.3, "idle"}, {0.30000000000000004, "blink_3"}, {0.99, "blink_3"}};
  for (const auto& [draw, expected] : cases) {
    ScriptedRandomGenerator random({draw});
    EXPECT_EQ(pickWeighted(random, weights), expected) << draw;
  }
}

TEST(PickWeighted, ZeroWeightsGiveTheFirstKeyAndTheOrderIsInsertionOrder) {
  // The two queued draws serve the two picks in turn.
  ScriptedRandomGenerator random({0.5, 0.0});
  // With a total weight of 0 the pick falls back to the first key. That key is b, not a, so
  // WeightMap keeps insertion order rather than sorting its keys.
  EXPECT_EQ(pickWeighted(random, WeightMap{{"b", 0.0}, {"a", 0.0}}), "b");
  EXPECT_EQ(pickWeighted(random, WeightMap{{"zero", 0.0}, {"one", 1.0}}), "zero")
      << "a draw of exactly 0 picks the first key even with weight 0";
}

}  // namespace
}  // namespace app
