/*
 * Runs the soak three times over five virtual minutes and compares the traces. The same seed twice
 * must match digest for digest. An earlier stop must give a prefix of the full trace. Another seed
 * must differ within its first twenty actions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "tests/soak/companion_soak.h"

namespace app {
namespace {

constexpr toolkit::Duration kShortRun = toolkit::seconds(5 * 60);

std::vector<std::uint64_t> traceOf(std::uint64_t seed, long actionLimit = -1) {
  CompanionSoak soak(seed);
  // A limit of -1 never stops the run early. A limit of N stops before action N, so the trace
  // holds exactly N digests.
  soak.run({.virtualTime = kShortRun, .stopEarly = [actionLimit](long done) {
              return actionLimit >= 0 && done >= actionLimit;
            }});
  return soak.trace();
}

TEST(CompanionSoakReplay, OneSeedGivesOneRunAndAnEarlierStopOnlyShortensIt) {
  const std::vector<std::uint64_t> first = traceOf(7);
  const std::vector<std::uint64_t> second = traceOf(7);
  ASSERT_GT(first.size(), 20u);
  EXPECT_EQ(first, second);

  // With 100 digests in the first run, the limit is 25, and the result must equal the first 25 of
  // them.
  const std::vector<std::uint64_t> stoppedEarly = traceOf(7, static_cast<long>(first.size() / 4));
  ASSERT_EQ(stoppedEarly.size(), first.size() / 4);
  EXPECT_TRUE(std::equal(stoppedEarly.begin(), stoppedEarly.end(), first.begin()));

  const std::vector<std::uint64_t> otherSeed = traceOf(8, 20);
  EXPECT_FALSE(std::equal(otherSeed.begin(), otherSeed.end(), first.begin()));
}

}  // namespace
}  // namespace app
