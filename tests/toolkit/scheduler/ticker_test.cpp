/*
 * Checks FrameTicker: elapsed time since its first frame, skipping ahead with scheduleTick,
 * behaviour while frames are disabled, reported errors, the order of steps within a frame, and
 * stopping or destroying tickers during a frame. Each test runs a FrameScheduler on a
 * VirtualTimeLoop with 60 Hz vsyncs every 16 667 microseconds. A ticker is driven only by start
 * and stop, and its callback gets the time elapsed since its first frame.
 */
#include "toolkit/scheduler/ticker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/foundation/errors.h"
#include "toolkit/scheduler/virtual_time_loop.h"

namespace toolkit {
namespace {

struct SchedulerFixture : ::testing::Test {
  VirtualTimeLoop loop;
  FrameScheduler scheduler{loop, loop};
};

// Vsyncs at 16 667, 33 333 and 50 000 fall within 50 ms; elapsed is measured from the first,
// giving 0, 16 666 and 33 333.
TEST_F(SchedulerFixture, TickerReportsElapsedTimeSinceItsFirstFrame) {
  std::vector<Duration> elapsed;
  FrameTicker ticker(scheduler, [&](Duration e) { elapsed.push_back(e); });
  EXPECT_FALSE(ticker.isActive());
  ticker.start();
  EXPECT_TRUE(ticker.isActive());
  EXPECT_TRUE(ticker.isTicking());
  loop.advance(milliseconds(50));
  ASSERT_EQ(elapsed.size(), 3u);
  EXPECT_EQ(elapsed[0], Duration(0));
  EXPECT_EQ(elapsed[1], Duration(16666));
  EXPECT_EQ(elapsed[2], Duration(33333));
  ticker.stop();
  loop.advance(milliseconds(50));
  // Once stopped, later frames add nothing.
  EXPECT_EQ(elapsed.size(), 3u);
}

TEST_F(SchedulerFixture, ATickerToldWhenItIsNextNeededSkipsTheFramesBefore) {
  std::vector<Duration> elapsed;
  std::unique_ptr<FrameTicker> ticker;
  // The callback reaches the ticker through the unique_ptr captured by reference, so the ticker
  // must be assigned before it first ticks.
  ticker = std::make_unique<FrameTicker>(scheduler, [&](Duration e) {
    elapsed.push_back(e);
    if (elapsed.size() == 1) {
      // Asks for the next tick no sooner than 100 000 and no later than 250 000 of elapsed time,
      // so the frames in between are skipped.
      ticker->scheduleTick(Duration(100'000), Duration(250'000));
    }
  });
  ticker->start();
  // Empty before its first frame, not a zero.
  EXPECT_FALSE(ticker->elapsedAtLatestFrame()) << "before its first frame";
  loop.advance(milliseconds(60));
  ASSERT_EQ(elapsed, (std::vector<Duration>{Duration(0)}));
  // Between frames, the latest frame it would have had: vsync 3 at 50000, started at 16667.
  EXPECT_EQ(ticker->elapsedAtLatestFrame(), Duration(33'333));
  loop.advance(milliseconds(80));
  // The first vsync at or after 16667 + 100000, then every frame again since it was not told.
  EXPECT_EQ(elapsed, (std::vector<Duration>{Duration(0), Duration(100'000), Duration(116'666)}));
  ticker->stop();
  // Stopping clears it back to empty.
  EXPECT_FALSE(ticker->elapsedAtLatestFrame());
}

// One tick at 16 667, then frames are disabled for 100 ms and re-enabled at 120 000; at 125 000
// the next vsync, 133 333, has not come yet.
TEST_F(SchedulerFixture, FramesBeforeFramesCameBackAreNoneATickerWouldHaveHad) {
  FrameTicker ticker(scheduler, [](Duration) {});
  ticker.start();
  loop.advance(milliseconds(20));
  scheduler.setFramesEnabled(false);
  // Empty while frames are disabled.
  EXPECT_FALSE(ticker.elapsedAtLatestFrame());
  loop.advance(milliseconds(100));
  scheduler.setFramesEnabled(true);
  loop.advance(milliseconds(5));
  // Still 0: the vsyncs while frames were disabled are not counted as frames the ticker had.
  EXPECT_EQ(ticker.elapsedAtLatestFrame(), Duration(0)) << "its one frame so far";
}

TEST_F(SchedulerFixture, AFailingCallbackIsReportedAndTheTickerGoesOn) {
  int ticks = 0;
  FrameTicker ticker(scheduler, [&](Duration) {
    if (++ticks == 1) {
      // Throws on the first tick only.
      throw StateError("tick failed");
    }
  });
  ticker.start();
  loop.advance(milliseconds(50));
  EXPECT_EQ(ticks, 3) << "the frames after the failing one still tick";
  EXPECT_TRUE(ticker.isTicking());
  // The thrown error is caught, reported once, and does not stop the ticker.
  EXPECT_EQ(loop.uncaughtErrorMessages(), std::vector<std::string>{"tick failed"});
}

TEST_F(SchedulerFixture, DisabledFramesLeaveATickerActiveButNotTicking) {
  int ticks = 0;
  FrameTicker ticker(scheduler, [&](Duration) { ++ticks; });
  ticker.start();
  loop.advance(milliseconds(20));
  scheduler.setFramesEnabled(false);
  // Active reflects start without stop; ticking also needs frames to be enabled.
  EXPECT_TRUE(ticker.isActive());
  EXPECT_FALSE(ticker.isTicking());
  const int before = ticks;
  loop.advance(seconds(1));
  EXPECT_EQ(ticks, before);
  scheduler.setFramesEnabled(true);
  loop.advance(milliseconds(20));
  // Ticks resume once frames come back.
  EXPECT_GT(ticks, before);
}

TEST_F(SchedulerFixture, AFrameRunsTickersThenMicrotasksThenPhasesThenPostFrameCallbacks) {
  std::vector<std::string> order;
  scheduler.addPersistentFrameCallback([&](TimePoint) { order.push_back("build-paint"); });
  FrameTicker ticker(scheduler, [&](Duration) {
    order.push_back("ticker");
    // Scheduled during the tick, so it must run before the build and paint callbacks of the same
    // frame.
    loop.scheduleMicrotask([&] { order.push_back("microtask"); });
  });
  scheduler.addPostFrameCallback([&](TimePoint) { order.push_back("post-frame"); });
  ticker.start();
  loop.advance(milliseconds(17));
  EXPECT_EQ(order, (std::vector<std::string>{"ticker", "microtask", "build-paint", "post-frame"}));
}

TEST_F(SchedulerFixture, ATickerStoppedOrDestroyedByAnotherInTheSameFrameIsNotCalled) {
  std::unique_ptr<FrameTicker> stopped;
  std::unique_ptr<FrameTicker> destroyed;
  int stoppedTicks = 0;
  int destroyedTicks = 0;
  // Started first, so its callback runs before the other two in the same frame.
  FrameTicker first(scheduler, [&](Duration) {
    stopped->stop();
    // Resetting destroys that ticker mid-frame; its pending tick must not run on the freed object.
    destroyed.reset();
  });
  stopped = std::make_unique<FrameTicker>(scheduler, [&](Duration) { ++stoppedTicks; });
  destroyed = std::make_unique<FrameTicker>(scheduler, [&](Duration) { ++destroyedTicks; });
  first.start();
  stopped->start();
  destroyed->start();
  loop.advance(milliseconds(17));
  EXPECT_EQ(stoppedTicks, 0);
  EXPECT_EQ(destroyedTicks, 0);
  // `first` can still tick until it is stopped, and its callback dereferences `stopped`.
  first.stop();
}

TEST_F(SchedulerFixture, ATickerMayBeDestroyedInsideItsOwnCallback) {
  std::unique_ptr<FrameTicker> ticker;
  // The callback destroys the ticker that is running it; 40 ms passes two vsyncs, and the second
  // finds it gone.
  ticker = std::make_unique<FrameTicker>(scheduler, [&](Duration) { ticker.reset(); });
  ticker->start();
  loop.advance(milliseconds(40));
  EXPECT_EQ(ticker, nullptr);
}

}  // namespace
}  // namespace toolkit
