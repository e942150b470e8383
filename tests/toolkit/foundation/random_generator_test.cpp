/*
 * Tests RandomGenerator. Seeded generators repeat their draws and keep them in range, and unseeded
 * ones differ. A scoped SeedSequenceForTesting makes each unseeded generator built while it lives
 * take the next seed from a fixed sequence. When a nested sequence ends, the outer one resumes,
 * and when the last ends, generators return to unpredictable seeds. Also covers
 * ScriptedRandomGenerator, which returns scripted draws.
 */
#include "toolkit/foundation/random_generator.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/toolkit/scripted_random_generator.h"
#include "toolkit/foundation/errors.h"

namespace toolkit {
namespace {

// nextDouble stays in [0, 1), nextInt(n) stays in [0, n), and a bound of 0 throws RangeError.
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
  // Up to four draws are compared, so one chance match cannot fail the test.
  for (int i = 0; i < 4 && !differ; ++i) {
    differ = a.nextDouble() != b.nextDouble();
  }
  EXPECT_TRUE(differ);
}

// Three unseeded generators made in a row, a few draws of each.
std::vector<double> drawsOfFreshGenerators() {
  // Each generator adds two entries, a double and then an int, so indices 0, 2 and 4 hold the
  // first double of generators one, two and three.
  std::vector<double> draws;
  for (int i = 0; i < 3; ++i) {
    RandomGenerator random;
    draws.push_back(random.nextDouble());
    draws.push_back(random.nextInt(1'000'000));
  }
  return draws;
}

TEST(RandomGenerator, UnseededGeneratorsRepeatUnderATestSeedSequence) {
  std::vector<double> first;
  std::vector<double> second;
  std::vector<double> otherSeed;
  {
    // While this object lives, each generator constructed takes the next seed of the sequence
    // started from 7.
    RandomGenerator::SeedSequenceForTesting seeds(7);
    first = drawsOfFreshGenerators();
  }
  {
    RandomGenerator::SeedSequenceForTesting seeds(7);
    second = drawsOfFreshGenerators();
  }
  {
    RandomGenerator::SeedSequenceForTesting seeds(8);
    otherSeed = drawsOfFreshGenerators();
  }
  EXPECT_EQ(first, second);
  // Starting from 8 gives different draws.
  EXPECT_NE(first, otherSeed);
  // Each generator gets a seed of its own.
  EXPECT_NE(first[0], first[2]);
  // Consecutive generators do not share a seed.
  EXPECT_NE(first[2], first[4]);
}

TEST(RandomGenerator, ANestedSeedSequenceHandsBackTheOuterOneAndTheLastHandsBackEntropy) {
  std::vector<double> straight;
  {
    RandomGenerator::SeedSequenceForTesting seeds(7);
    straight = drawsOfFreshGenerators();
  }
  {
    RandomGenerator::SeedSequenceForTesting seeds(7);
    // a takes the first seed of the outer sequence.
    RandomGenerator a;
    const double fromA = a.nextDouble();
    {
      // The inner sequence starts again from 7, so the generator built inside it gets the first
      // seed and matches straight[0].
      RandomGenerator::SeedSequenceForTesting inner(7);
      EXPECT_EQ(RandomGenerator().nextDouble(), straight[0]);
    }
    // Once the inner sequence ends, the outer one resumes where it stopped, so b gets its second
    // seed and matches straight[2].
    RandomGenerator b;
    EXPECT_EQ(fromA, straight[0]);
    EXPECT_EQ(b.nextDouble(), straight[2]);
  }
  // Unseeded again: the sequence's first generator does not come back.
  EXPECT_NE(RandomGenerator().nextDouble(), straight[0]);
}

TEST(ScriptedRandomGenerator, ReturnsScriptedDrawsThenFailsOrFallsBack) {
  // The arguments are the scripted doubles and the scripted ints. Once the doubles run out, the
  // next nextDouble throws StateError.
  testing::ScriptedRandomGenerator scripted({0.3, 0.0}, {6});
  EXPECT_EQ(scripted.nextDouble(), 0.3);
  EXPECT_EQ(scripted.nextDouble(), 0.0);
  EXPECT_EQ(scripted.nextInt(7), 6);
  EXPECT_THROW(scripted.nextDouble(), StateError);
  // Every bound passed to nextInt is recorded, in order.
  EXPECT_EQ(scripted.intBoundsAsked(), std::vector<int>{7});

  // With the third argument, draws past the script no longer throw but still fall in [0, 1).
  testing::ScriptedRandomGenerator withFallback({0.25}, {}, 7);
  EXPECT_EQ(withFallback.nextDouble(), 0.25);
  EXPECT_LT(withFallback.nextDouble(), 1.0);
}

}  // namespace
}  // namespace toolkit
