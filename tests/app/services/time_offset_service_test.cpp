/*
 * Checks that TimeOffsetService is one shared instance. It also checks that getMopiTime, both on
 * that instance and through the free function in time_utils, reports the virtual loop's wall clock
 * together with its local offset.
 */
#include "app/services/time_offset_service.h"

#include <gtest/gtest.h>

#include "app/utils/time_utils.h"
#include "toolkit/scheduler/virtual_time_loop.h"

namespace app {
namespace {

using std::chrono::hours;
using toolkit::milliseconds;

TEST(TimeOffsetService, IsOneInstance) {
  EXPECT_EQ(&TimeOffsetService::getInstance(), &TimeOffsetService::getInstance());
}

TEST(TimeOffsetService, ReadsTheLoopsWallClockInLocalTime) {
  toolkit::VirtualTimeLoop loop;
  loop.setWallClock(1'700'000'000'000, hours(-5));
  loop.advance(milliseconds(1500));
  const toolkit::WallClockReading now = TimeOffsetService::getInstance().getMopiTime();
  // The start reading plus the 1500 ms advance. Local time adds the -5 hour offset, which is
  // 18,000,000 ms less.
  EXPECT_EQ(now.utcMilliseconds, 1'700'000'001'500);
  EXPECT_EQ(now.localOffset, hours(-5));
  EXPECT_EQ(now.localMilliseconds(), 1'700'000'001'500 - 5 * 3'600'000);

  const toolkit::WallClockReading throughUtils = getMopiTime();
  EXPECT_EQ(throughUtils.utcMilliseconds, now.utcMilliseconds);
  EXPECT_EQ(throughUtils.localOffset, now.localOffset);
}

}  // namespace
}  // namespace app
