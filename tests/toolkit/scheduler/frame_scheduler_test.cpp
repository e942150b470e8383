/*
 * Checks FrameScheduler's frame requests with frames disabled, requests made during a frame, and
 * callbacks held for a window of vsync times. VirtualTimeLoop stands in for time and vsyncs: at 60
 * Hz a vsync comes every 16 667 microseconds, and loop.advance runs every vsync and timer due in
 * that span. The fixture's persistent callback counts the frames drawn, and loop.frameRequests
 * counts the frames asked for.
 */
#include "toolkit/scheduler/frame_scheduler.h"

#include <gtest/gtest.h>

#include <vector>

#include "toolkit/scheduler/virtual_time_loop.h"

namespace toolkit {
namespace {

struct FrameSchedulerFixture : ::testing::Test {
  VirtualTimeLoop loop;
  FrameScheduler scheduler{loop, loop};
  int frames = 0;

  void SetUp() override {
    // Persistent callbacks run in every frame, so `frames` counts frames drawn.
    scheduler.addPersistentFrameCallback([this](TimePoint) { ++frames; });
  }
};

TEST_F(FrameSchedulerFixture, AFrameAskedForWhileFramesAreDisabledComesWhenTheyAreBack) {
  scheduler.setFramesEnabled(false);
  scheduler.scheduleFrame();
  loop.advance(milliseconds(100));
  EXPECT_EQ(frames, 0);
  scheduler.setFramesEnabled(true);
  // 17 ms covers exactly one vsync interval, so exactly one frame comes after frames are enabled
  // again.
  loop.advance(milliseconds(17));
  EXPECT_EQ(frames, 1);
}

// Here the request was already made before frames were disabled, so the vsync it waited for is the
// one that gets lost and must be made up.
TEST_F(FrameSchedulerFixture, AFrameThatArrivesAfterFramesWereDisabledIsMadeUpLater) {
  scheduler.scheduleFrame();
  scheduler.setFramesEnabled(false);
  loop.advance(milliseconds(100));
  EXPECT_EQ(frames, 0);
  scheduler.setFramesEnabled(true);
  loop.advance(milliseconds(17));
  EXPECT_EQ(frames, 1);
}

TEST_F(FrameSchedulerFixture, AFrameAskedForWhileTheTickersRunIsThatFrame) {
  // A frame callback runs before the persistent callbacks, so its request is met by the frame
  // already running.
  scheduler.scheduleFrameCallback([&](TimePoint) { scheduler.scheduleFrame(); });
  loop.advance(milliseconds(100));
  EXPECT_EQ(frames, 1) << "the repaint a ticker asks for is drawn in its frame";
  // No second frame is asked for.
  EXPECT_EQ(loop.frameRequests(), 1);
}

TEST_F(FrameSchedulerFixture, ACallbackForALaterVsyncWakesHalfAnIntervalBeforeAndRunsAtIt) {
  // Vsyncs at 60 Hz: 16667, 33333, ..., 500000 (frame 30), 516667.
  std::vector<TimePoint> ran;
  // The first vsync at or after 490 000 is 500 000; the wake-up comes half an interval before it,
  // near 491 667.
  scheduler.scheduleFrameCallbackBetween(TimePoint(490'000), TimePoint(900'000),
                                         [&](TimePoint t) { ran.push_back(t); });
  EXPECT_TRUE(scheduler.hasScheduledFrame());
  // At 491 000 the wake-up has not come, so no frame has been asked for.
  loop.advance(milliseconds(491));
  EXPECT_EQ(loop.frameRequests(), 0) << "nothing is asked for until shortly before that vsync";
  // Advancing to 501 000 passes the vsync at 500 000, which runs both the callback and the frame.
  loop.advance(milliseconds(10));
  EXPECT_EQ(ran, (std::vector<TimePoint>{TimePoint(500'000)}));
  EXPECT_EQ(loop.frameRequests(), 1);
  EXPECT_EQ(frames, 1);
  EXPECT_FALSE(scheduler.hasScheduledFrame());

  // The last vsync at or before `latest` when that comes sooner; frames asked for by others in
  // between do not run it.
  ran.clear();
  // earliest comes after latest, so the latest wins: the last vsync at or before 690 000 is 683
  // 333, frame 41.
  scheduler.scheduleFrameCallbackBetween(TimePoint(2'000'000), TimePoint(690'000),
                                         [&](TimePoint t) { ran.push_back(t); });
  // This frame comes at 516 667 and must not run the waiting callback early.
  scheduler.scheduleFrame();
  loop.advance(milliseconds(400));
  EXPECT_EQ(ran, (std::vector<TimePoint>{TimePoint(683'333)}));
  // 3 = the frame at 500 000, the one asked for at 516 667, and the callback's own at 683 333.
  EXPECT_EQ(frames, 3);
}

TEST_F(FrameSchedulerFixture, AWaitingCallbackAsksForNothingWhileFramesAreDisabled) {
  std::vector<TimePoint> ran;
  scheduler.scheduleFrameCallbackBetween(TimePoint(200'000), TimePoint(200'000),
                                         [&](TimePoint t) { ran.push_back(t); });
  // Disabled before its wake-up time, the waiting callback must not ask for a frame or leave a
  // timer behind.
  scheduler.setFramesEnabled(false);
  loop.advance(seconds(1));
  EXPECT_EQ(loop.frameRequests(), 0);
  EXPECT_FALSE(loop.nextTimerDue()) << "no wake-up is left behind";
  EXPECT_FALSE(scheduler.hasScheduledFrame());
  // Back, it runs at the next frame, as a callback renewed at every frame would.
  scheduler.setFramesEnabled(true);
  loop.advance(milliseconds(17));
  // Re-enabled at 1 000 000, it runs at the next vsync, 1 000 000 + 16 667, instead of its old
  // time.
  EXPECT_EQ(ran, (std::vector<TimePoint>{TimePoint(1'016'667)}));
}

TEST_F(FrameSchedulerFixture, WithoutPacedFramesOrOnceCancelledAWaitingCallbackAsksForNoWake) {
  std::vector<TimePoint> ran;
  const auto cancelled = scheduler.scheduleFrameCallbackBetween(
      TimePoint(300'000), TimePoint(300'000), [&](TimePoint t) { ran.push_back(t); });
  // Cancelling must remove the wake-up timer as well as the callback.
  scheduler.cancelFrameCallback(cancelled);
  EXPECT_FALSE(loop.nextTimerDue());
  // Without paced frames the callback does not wait for its window: it runs at the first frame, 16
  // 667.
  scheduler.setPacedFrames(false);
  scheduler.scheduleFrameCallbackBetween(TimePoint(300'000), TimePoint(300'000),
                                         [&](TimePoint t) { ran.push_back(t); });
  loop.advance(milliseconds(20));
  EXPECT_EQ(ran, (std::vector<TimePoint>{TimePoint(16'667)})) << "at the next frame";
}

}  // namespace
}  // namespace toolkit
