/*
 * Tests how PimletDialogueHelper chooses greetings. Time is cut into five-minute buckets counted
 * from the UTC epoch. Each bucket gives up to three distinct candidate indices into the greeting
 * pool in a fixed order, and each pick draws uniformly among them with the helper's random
 * generator. VirtualTimeLoop supplies the wall clock the helper reads, and
 * PimletDialogueHelperTestAccess exposes the bucket and candidate computation. Scripted generators
 * record the bounds they are asked for and the draws they make, so the tests can check how each
 * pick draws.
 */
#include "app/pimlet/pimlet_dialogue_helper.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "tests/support/app/pimlet_dialogue_helper_test_access.h"
#include "tests/support/toolkit/scripted_random_generator.h"
#include "toolkit/scheduler/virtual_time_loop.h"

namespace app {
namespace {

using testing::PimletDialogueHelperTestAccess;

using std::chrono::hours;
using toolkit::milliseconds;

// The bucket length in milliseconds; bucket n covers [n * kFiveMinutes, (n + 1) * kFiveMinutes).
constexpr std::int64_t kFiveMinutes = 300'000;
// A bucket well inside 2026.
constexpr std::int64_t kBucket = 5'890'752;

PimletDialogueHelper seededHelper(std::uint64_t seed = 7) {
  // A real generator with a fixed seed, so the picks repeat from run to run.
  return PimletDialogueHelper(std::make_unique<toolkit::RandomGenerator>(seed));
}

// The index in `pool` of a picked sequence (by the identity of its one line).
int indexIn(const DialoguePool& pool, const DialogueSequence& picked) {
  for (std::size_t i = 0; i < pool.size(); ++i) {
    if (pool[i] == picked) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Returns only the distinct indices picked over `taps` picks.
std::set<int> picksOver(PimletDialogueHelper& helper, const DialoguePools& pools, int taps) {
  std::set<int> picked;
  for (int i = 0; i < taps; ++i) {
    const auto sequence = helper.pickGreetingSequence(pools);
    EXPECT_TRUE(sequence.has_value());
    picked.insert(indexIn(*pools.greetings, *sequence));
  }
  return picked;
}

std::set<int> asSet(const std::vector<int>& indices) {
  return {indices.begin(), indices.end()};
}

TEST(PimletDialogueHelper, WithinABucketEveryGreetingComesFromTheSameThreeLines) {
  toolkit::VirtualTimeLoop loop;
  auto helper = seededHelper();
  const DialoguePools fusto = fustoDialoguePools();
  ASSERT_EQ(fusto.greetings->size(), 14u);

  // Starts at the very first millisecond of the bucket, at a zero UTC offset.
  loop.setWallClock(kBucket * kFiveMinutes, hours(0));
  const std::vector<int> candidates = PimletDialogueHelperTestAccess::candidates(14, kBucket);
  ASSERT_EQ(asSet(candidates).size(), 3u);
  std::set<int> picked;
  // Five steps of 59,999 ms reach 299,995 ms, still inside the bucket; 40 picks a step give 200
  // picks for the three candidates.
  for (int minute = 0; minute < 5; ++minute) {
    const std::set<int> thisMinute = picksOver(helper, fusto, 40);
    picked.insert(thisMinute.begin(), thisMinute.end());
    loop.advance(milliseconds(59'999));
  }
  EXPECT_EQ(picked, asSet(candidates)) << "all three and only those, through the five minutes";

  // Five more milliseconds land exactly on the next bucket's first millisecond, whose candidates
  // must then be the only picks.
  loop.advance(milliseconds(5));
  ASSERT_EQ(loop.wallClockNow().utcMilliseconds, (kBucket + 1) * kFiveMinutes);
  EXPECT_EQ(picksOver(helper, fusto, 200),
            asSet(PimletDialogueHelperTestAccess::candidates(14, kBucket + 1)));
}

TEST(PimletDialogueHelper, EachBucketDrawsItsCandidatesAfresh) {
  std::set<std::set<int>> seen;
  // Twenty consecutive buckets with a pool of 14. Each must give three distinct indices in [0,
  // 14), in the same order on a second call.
  for (std::int64_t bucket = kBucket; bucket < kBucket + 20; ++bucket) {
    const std::vector<int> candidates = PimletDialogueHelperTestAccess::candidates(14, bucket);
    ASSERT_EQ(candidates.size(), 3u);
    for (int index : candidates) {
      EXPECT_GE(index, 0);
      EXPECT_LT(index, 14);
    }
    EXPECT_EQ(asSet(candidates).size(), 3u) << "three different lines";
    EXPECT_EQ(PimletDialogueHelperTestAccess::candidates(14, bucket), candidates)
        << "a bucket gives the same order every time";
    seen.insert(asSet(candidates));
  }
  // Over more than ten distinct sets, the candidates vary from bucket to bucket.
  EXPECT_GT(seen.size(), 10u) << "twenty buckets do not keep offering the same lines";
}

TEST(PimletDialogueHelper, TheShuffleOfABucketIsTheSameInEveryRun) {
  // Pinned, so that a change of the generator or of the shuffle shows: a bucket must offer the
  // same lines on every platform and in every run.
  EXPECT_EQ(PimletDialogueHelperTestAccess::candidates(14, kBucket), (std::vector<int>{2, 10, 1}));
  EXPECT_EQ(PimletDialogueHelperTestAccess::candidates(13, 0), (std::vector<int>{7, 5, 10}));
}

TEST(PimletDialogueHelper, SmallPoolsOfferEveryLine) {
  // With at most three lines there is nothing to choose, so every line is a candidate, and an
  // empty pool gives none.
  EXPECT_TRUE(PimletDialogueHelperTestAccess::candidates(0, kBucket).empty());
  EXPECT_EQ(PimletDialogueHelperTestAccess::candidates(1, kBucket), (std::vector<int>{0}));
  EXPECT_EQ(asSet(PimletDialogueHelperTestAccess::candidates(2, kBucket)), (std::set<int>{0, 1}));
  EXPECT_EQ(asSet(PimletDialogueHelperTestAccess::candidates(3, kBucket)),
            (std::set<int>{0, 1, 2}));
}

TEST(PimletDialogueHelper, ChoosesBetweenTwoSequencesEvenly) {
  toolkit::VirtualTimeLoop loop;
  // Draws 0 and then 1; no doubles are scripted.
  auto owned = std::make_unique<toolkit::testing::ScriptedRandomGenerator>(std::vector<double>{},
                                                                           std::vector<int>{0, 1});
  const auto* scripted = owned.get();
  PimletDialogueHelper helper(std::move(owned));
  const DialoguePool pool = {{std::make_shared<const DialogueLine>("first")},
                             {std::make_shared<const DialogueLine>("second")}};
  // The candidates for the loop's current time, the same bucket that the helper reads for its
  // picks.
  const std::vector<int> candidates = PimletDialogueHelperTestAccess::candidates(
      2, PimletDialogueHelperTestAccess::bucketOf(loop.wallClockNow().utcMilliseconds));
  const auto a = PimletDialogueHelperTestAccess::pickGreetingSequence(helper, pool);
  const auto b = PimletDialogueHelperTestAccess::pickGreetingSequence(helper, pool);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(indexIn(pool, *a), candidates[0]);
  EXPECT_EQ(indexIn(pool, *b), candidates[1]);
  // The draw's bound is the candidate count, 2 here, and each pick asks for exactly one draw.
  EXPECT_EQ(scripted->intBoundsAsked(), (std::vector<int>{2, 2}))
      << "one uniform draw between the two each time";
}

TEST(PimletDialogueHelper, AnEmptyPoolGivesNothing) {
  toolkit::VirtualTimeLoop loop;
  auto owned = std::make_unique<toolkit::testing::ScriptedRandomGenerator>(std::vector<double>{},
                                                                           std::vector<int>{});
  const auto* scripted = owned.get();
  PimletDialogueHelper helper(std::move(owned));
  // An empty pool, a record with an empty greetings pool, and a record with no pools all give
  // nothing and make no draw.
  EXPECT_FALSE(PimletDialogueHelperTestAccess::pickGreetingSequence(helper, {}).has_value());
  EXPECT_FALSE(helper.pickGreetingSequence({.greetings = std::make_shared<DialoguePool>()}));
  EXPECT_FALSE(helper.pickGreetingSequence({}).has_value()) << "a record without pools";
  EXPECT_EQ(scripted->intsDrawn(), 0);
}

TEST(PimletDialogueHelper, BucketsFollowTheEpochNotTheLocalTime) {
  struct Case {
    std::int64_t utcMilliseconds;
    std::int64_t bucket;
  };
  // Buckets use floor division, so negative times round down: -1 and -300,000 fall in bucket -1,
  // and -300,001 in bucket -2.
  const Case cases[] = {
      {0, 0},
      {kFiveMinutes - 1, 0},
      {kFiveMinutes, 1},
      {kBucket * kFiveMinutes - 1, kBucket - 1},
      {kBucket * kFiveMinutes, kBucket},
      {-1, -1},
      {-kFiveMinutes, -1},
      {-kFiveMinutes - 1, -2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PimletDialogueHelperTestAccess::bucketOf(c.utcMilliseconds), c.bucket)
        << c.utcMilliseconds;
  }

  // The first candidate of the bucket is picked whatever the time zone.
  toolkit::VirtualTimeLoop loop;
  const DialoguePools oblin = oblinDialoguePools();
  // Offsets are whole and fractional hours on both sides of UTC. Each is tried at the last
  // millisecond of a bucket and at the first millisecond of the next.
  for (const milliseconds offset :
       {milliseconds(hours(-12)), milliseconds(hours(0)),
        milliseconds(hours(5) + std::chrono::minutes(45)), milliseconds(hours(14))}) {
    for (const std::int64_t utc : {kBucket * kFiveMinutes - 1, kBucket * kFiveMinutes}) {
      loop.setWallClock(utc, offset);
      // A fresh helper each time, so each pick takes the scripted draw 0 and must equal the first
      // candidate of the bucket of the UTC time.
      PimletDialogueHelper helper(std::make_unique<toolkit::testing::ScriptedRandomGenerator>(
          std::vector<double>{}, std::vector<int>{0}));
      const auto picked = helper.pickGreetingSequence(oblin);
      ASSERT_TRUE(picked.has_value());
      EXPECT_EQ(indexIn(*oblin.greetings, *picked),
                PimletDialogueHelperTestAccess::candidates(
                    13, PimletDialogueHelperTestAccess::bucketOf(utc))[0])
          << utc << " at " << offset.count() << " ms";
    }
  }
}

TEST(PimletDialogueHelper, AClockFarInThePastOrFuturePicksAGreeting) {
  toolkit::VirtualTimeLoop loop;
  auto helper = seededHelper();
  const DialoguePools rimola = rimolaDialoguePools();
  // The extremes of int64, ±8.64e18 ms and -1: each must still give a greeting from the pool.
  for (const std::int64_t utc :
       {std::numeric_limits<std::int64_t>::min(), std::int64_t{-8'640'000'000'000'000},
        std::int64_t{-1}, std::int64_t{8'640'000'000'000'000},
        std::numeric_limits<std::int64_t>::max()}) {
    loop.setWallClock(utc, hours(14));
    const auto picked = helper.pickGreetingSequence(rimola);
    ASSERT_TRUE(picked.has_value()) << utc;
    EXPECT_GE(indexIn(*rimola.greetings, *picked), 0) << utc;
  }
}

TEST(PimletDialogueHelper, TheIntroIsAGreetingForTheIdleAndHappyIdleFlows) {
  toolkit::VirtualTimeLoop loop;
  auto helper = seededHelper();
  const DialoguePools fusto = fustoDialoguePools();
  const std::set<int> candidates = asSet(PimletDialogueHelperTestAccess::candidates(
      14, PimletDialogueHelperTestAccess::bucketOf(loop.wallClockNow().utcMilliseconds)));
  // The two idle flows and the two happy-idle flows each get an intro, which is a greeting from
  // the current bucket's candidates.
  for (const MopiFlowType flow :
       {MopiFlowType::defaultIdle, MopiFlowType::defaultIdleZimby,
        MopiFlowType::happyThenDefaultIdle, MopiFlowType::happyIdleZimby}) {
    const auto intro = helper.introSequenceForFlow(flow, fusto);
    ASSERT_TRUE(intro.has_value()) << toString(flow);
    EXPECT_TRUE(candidates.contains(indexIn(*fusto.greetings, *intro))) << toString(flow);
  }
  // Other flows, including plain happy, get no intro.
  for (const MopiFlowType flow :
       {MopiFlowType::walking, MopiFlowType::running, MopiFlowType::asleep, MopiFlowType::happy}) {
    EXPECT_FALSE(helper.introSequenceForFlow(flow, fusto).has_value()) << toString(flow);
  }
}

}  // namespace
}  // namespace app
