/*
 * Tests that FrameSpan checks its arguments and counts ticks, and that PlayOptions defaults,
 * copyWith and the enum string forms behave as expected.
 */
#include "app/core/animations/sprite_clip.h"

#include <gtest/gtest.h>

#include "toolkit/foundation/errors.h"

namespace app {
namespace {

TEST(FrameSpan, RejectsAnEmptySpanAndHoldsOfAnotherLength) {
  EXPECT_THROW(FrameSpan({}, {}), toolkit::ArgumentError);
  EXPECT_THROW(FrameSpan({1, 2, 3}, {4, 4}), toolkit::ArgumentError);
  EXPECT_THROW(FrameSpan({1}, {4, 4}), toolkit::ArgumentError);
  // Holds 3, 0 and -2 count as 3 + 1 + 1 = 5 ticks.
  const FrameSpan span({5, 6, 7}, {3, 0, -2});
  EXPECT_EQ(span.length(), 3u);
  EXPECT_EQ(span.totalTicks(), 5) << "holds of 0 or less count as one tick";
}

TEST(PlayOptions, DefaultsAndCopyWith) {
  const PlayOptions defaults;
  EXPECT_EQ(defaults.speed, 1.0);
  EXPECT_EQ(defaults.exitPolicy, ExitPolicy::playOutro);
  // copyWith replaces only the speed and keeps finishFrame.
  const PlayOptions faster = PlayOptions{1.0, ExitPolicy::finishFrame}.copyWith(2.0);
  EXPECT_EQ(faster.speed, 2.0);
  EXPECT_EQ(faster.exitPolicy, ExitPolicy::finishFrame);
  EXPECT_EQ(toString(ExitPolicy::finishFrame), "ExitPolicy.finishFrame");
  EXPECT_EQ(toString(Segment::none), "Segment.none");
}

}  // namespace
}  // namespace app
