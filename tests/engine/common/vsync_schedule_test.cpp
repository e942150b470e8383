/*
 * Checks VsyncSchedule's grid of vsync times built from a rate and a phase, and its fallback for
 * rates that cannot be used.
 */
#include "engine/common/vsync_schedule.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(VsyncSchedule, NextAndLatestVsyncsFallOnTheGridFromThePhase) {
  struct Case {
    double rate;
    std::int64_t phase;
    std::int64_t time;
    std::int64_t next;
    std::int64_t latest;
  };
  // At 144 Hz from phase 1'000, vsyncs fall every 6'944.4 us: the 144th is at 1'001'000, the next
  // after 1'000'000, and the 143rd, 994'055.6 rounded to 994'056, is the latest before it.
  const Case cases[] = {
      {60, 0, 0, 16'667, 0},
      {60, 0, 100'000, 116'667, 100'000},
      {60, 0, 116'667, 133'333, 116'667},
      {60, 0, 116'666, 116'667, 100'000},
      {50, 0, 100'000, 120'000, 100'000},
      {60, 5'000, 0, 5'000, -11'667},
      {60, 5'000, 5'000, 21'667, 5'000},
      {144, 1'000, 1'000'000, 1'001'000, 994'056},
      // A day's worth of vsyncs from the phase still lands on the grid, without drift.
      {60, 0, 86'400'000'000, 86'400'016'667, 86'400'000'000},
  };
  for (const Case& c : cases) {
    const VsyncSchedule schedule(c.rate, TimePoint(c.phase));
    EXPECT_EQ(schedule.nextAfter(TimePoint(c.time)).count(), c.next)
        << c.rate << " Hz at " << c.time;
    EXPECT_EQ(schedule.latestAtOrBefore(TimePoint(c.time)).count(), c.latest)
        << c.rate << " Hz at " << c.time;
  }
}

TEST(VsyncSchedule, ARateThatIsNoRateFallsBackToSixtyHertz) {
  for (double rate : {0.0, -30.0, std::numeric_limits<double>::quiet_NaN(),
                      std::numeric_limits<double>::infinity()}) {
    const VsyncSchedule schedule(rate, TimePoint(0));
    EXPECT_EQ(schedule.rate(), 60.0) << rate;
    // 1'000'000 / 60 is 16'666.7 us, reported rounded to 16'667.
    EXPECT_EQ(schedule.interval().count(), 16'667);
  }
}

}  // namespace
}  // namespace engine
