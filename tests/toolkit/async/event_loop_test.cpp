/*
 * Tests the loop's ordering rules on virtual time. Microtasks drain after each task, and timers
 * fire by due time and then in start order. Cancelled or destroyed timers stay silent, and a
 * failing task is recorded without stopping the loop. The wall clock and vsync frames follow the
 * virtual clock.
 */
#include "toolkit/async/event_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/foundation/errors.h"
#include "toolkit/scheduler/virtual_time_loop.h"

namespace toolkit {
namespace {

TEST(EventLoop, MicrotasksRunAfterEachTaskBeforeTheNext) {
  VirtualTimeLoop loop;
  std::vector<std::string> order;
  loop.postTask([&] {
    order.push_back("task 1");
    loop.scheduleMicrotask([&] { order.push_back("microtask of 1"); });
  });
  loop.postTask([&] { order.push_back("task 2"); });
  loop.runUntilIdle();
  // The microtask queued inside task 1 runs before task 2, even though task 2 was posted earlier.
  EXPECT_EQ(order, (std::vector<std::string>{"task 1", "microtask of 1", "task 2"}));
}

TEST(EventLoop, TimersFireInDueOrderOnVirtualTime) {
  VirtualTimeLoop loop;
  std::vector<std::string> order;
  Timer late = loop.startTimer(milliseconds(30), [&] { order.push_back("30"); });
  Timer early = loop.startTimer(milliseconds(10), [&] { order.push_back("10"); });
  Timer same = loop.startTimer(milliseconds(10), [&] { order.push_back("10 again"); });
  // At 29 ms both 10 ms timers have fired in start order and the 30 ms one is still active. One
  // more millisecond fires it, leaving the clock at exactly 30 ms.
  loop.advance(milliseconds(29));
  EXPECT_EQ(order, (std::vector<std::string>{"10", "10 again"}));
  EXPECT_TRUE(late.isActive());
  EXPECT_FALSE(early.isActive());
  loop.advance(milliseconds(1));
  EXPECT_EQ(order.back(), "30");
  EXPECT_EQ(loop.monotonicNow(), TimePoint(milliseconds(30)));
}

TEST(EventLoop, CancelledAndDestroyedTimersNeverFire) {
  VirtualTimeLoop loop;
  int fired = 0;
  Timer cancelled = loop.startTimer(milliseconds(5), [&] { ++fired; });
  cancelled.cancel();
  // Cancelling a timer twice is allowed.
  cancelled.cancel();
  {
    // Destroying the Timer handle at the end of this scope keeps its callback from firing.
    Timer dropped = loop.startTimer(milliseconds(5), [&] { ++fired; });
  }
  loop.advance(seconds(1));
  EXPECT_EQ(fired, 0);
  EXPECT_FALSE(cancelled.isActive());
}

TEST(EventLoop, PeriodicTimerFallsDueAtMultiplesOfItsPeriodAndCanCancelItself) {
  VirtualTimeLoop loop;
  std::vector<long long> firedAt;
  Timer timer;
  // timer is assigned before the first firing, so the callback can cancel its own timer on the
  // third run, at 54 ms. It then stays silent for the rest of the second.
  timer = loop.startPeriodicTimer(milliseconds(18), [&] {
    firedAt.push_back(std::chrono::duration_cast<milliseconds>(loop.monotonicNow()).count());
    if (firedAt.size() == 3) {
      timer.cancel();
    }
  });
  loop.advance(seconds(1));
  EXPECT_EQ(firedAt, (std::vector<long long>{18, 36, 54}));
  EXPECT_FALSE(timer.isActive());
}

TEST(EventLoop, AFailingTaskIsReportedAndTheLoopGoesOn) {
  VirtualTimeLoop loop;
  bool secondRan = false;
  loop.postTask([] { throw StateError("boom"); });
  loop.postTask([&] { secondRan = true; });
  loop.runUntilIdle();
  EXPECT_TRUE(secondRan);
  // The thrown error is kept by its message, and the next task still runs.
  EXPECT_EQ(loop.uncaughtErrorMessages(), std::vector<std::string>{"boom"});
}

TEST(VirtualTimeLoop, WallClockRunsAlongWithTheMonotonicClockFromWhereItWasSet) {
  VirtualTimeLoop loop;
  // The wall clock starts at 1,000,000 ms UTC with a two-hour offset. After 1.5 s, UTC reads
  // 1,001,500 and local time adds 7,200,000 ms.
  loop.setWallClock(1'000'000, std::chrono::hours(2));
  loop.advance(milliseconds(1500));
  EXPECT_EQ(loop.wallClockNow().utcMilliseconds, 1'001'500);
  EXPECT_EQ(loop.wallClockNow().localMilliseconds(), 1'001'500 + 7'200'000);
}

TEST(VirtualTimeLoop, FramesArriveAtTheVsyncRateOnlyWhenRequested) {
  VirtualTimeLoop loop;
  std::vector<TimePoint> frames;
  // A single request yields a single frame, at the first vsync (16667 microseconds) even though
  // 100 ms pass. At 50 frames per second the next request lands on the 20 ms vsync after 100 ms,
  // at 120000.
  loop.requestFrame([&](TimePoint t) { frames.push_back(t); });
  loop.advance(milliseconds(100));
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], TimePoint(16667));
  loop.setFrameRate(50);
  loop.requestFrame([&](TimePoint t) { frames.push_back(t); });
  loop.advance(milliseconds(100));
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], TimePoint(120000));
}

}  // namespace
}  // namespace toolkit
