/*
 * Tests the EngineEventLoop that the binding installs as the current loop. It keeps time from the
 * engine's clocks and runs posted work only when the engine wakes it. It drains microtasks after
 * each task and fires timers in due order. Failures and debugLog output go to the engine's log.
 * Coroutine futures start eagerly and resume from the microtask queue, and a failed future nobody
 * handles is reported unless marked handled.
 */
#include "toolkit/binding/engine_event_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/toolkit/headless_app_fixture.h"
#include "toolkit/async/future.h"
#include "toolkit/foundation/debug_log.h"
#include "toolkit/foundation/errors.h"

namespace toolkit {
namespace {

using Trace = std::vector<std::string>;
using EngineEventLoopTest = testing::HeadlessAppTest;

TEST_F(EngineEventLoopTest, IsTheCurrentLoopAndKeepsTheEnginesTime) {
  EXPECT_EQ(&EventLoop::current(), &binding.loop());
  // The wall clock starts at 1,000,000 ms with a two-hour offset. After 1,500 ms of engine time it
  // reads 1,001,500, while the monotonic clock reads 1,500 ms.
  engine.setWallClock(1'000'000, std::chrono::hours(2));
  engine.advance(milliseconds(1500));
  EXPECT_EQ(binding.loop().monotonicNow(), TimePoint(milliseconds(1500)));
  EXPECT_EQ(binding.loop().wallClockNow().utcMilliseconds, 1'001'500);
  EXPECT_EQ(binding.loop().wallClockNow().localOffset, std::chrono::hours(2));
}

TEST_F(EngineEventLoopTest, MicrotasksRunAfterEachTaskBeforeTheNext) {
  auto& loop = binding.loop();
  Trace order;
  loop.postTask([&] {
    order.push_back("task 1");
    loop.scheduleMicrotask([&] { order.push_back("microtask of 1"); });
    loop.postTask([&] { order.push_back("task 3, posted by 1"); });
  });
  loop.postTask([&] { order.push_back("task 2"); });
  EXPECT_TRUE(order.empty()) << "work runs when the engine wakes the loop";
  engine.runUntilIdle();
  // Task 3 is posted while task 1 runs, so it queues behind task 2, whereas task 1's microtask
  // runs before task 2.
  EXPECT_EQ(order, (Trace{"task 1", "microtask of 1", "task 2", "task 3, posted by 1"}));
}

TEST_F(EngineEventLoopTest, TimersFireInDueOrderOnTheEnginesClock) {
  auto& loop = binding.loop();
  Trace order;
  Timer late = loop.startTimer(milliseconds(30), [&] { order.push_back("30"); });
  Timer early = loop.startTimer(milliseconds(10), [&] {
    order.push_back("10");
    // A timer started by a timer is woken for too.
    loop.runAfter(milliseconds(5), [&] { order.push_back("15"); });
  });
  Timer same = loop.startTimer(milliseconds(10), [&] { order.push_back("10 again"); });
  // Neither the cancelled timer nor the one dropped at the end of its scope ever fires.
  Timer cancelled = loop.startTimer(milliseconds(5), [&] { order.push_back("cancelled"); });
  cancelled.cancel();
  {
    Timer dropped = loop.startTimer(milliseconds(5), [&] { order.push_back("dropped"); });
  }
  engine.advance(milliseconds(29));
  // By 29 ms, both 10 ms timers have fired in start order, followed by the 5 ms timer started at
  // 10 ms, which fires at 15 ms. The 30 ms timer needs one more millisecond.
  EXPECT_EQ(order, (Trace{"10", "10 again", "15"}));
  EXPECT_TRUE(late.isActive());
  EXPECT_FALSE(early.isActive());
  engine.advance(milliseconds(1));
  EXPECT_EQ(order.back(), "30");
  EXPECT_EQ(loop.monotonicNow(), TimePoint(milliseconds(30)));
}

TEST_F(EngineEventLoopTest, PeriodicTimerFallsDueAtMultiplesOfItsPeriodAndCanCancelItself) {
  auto& loop = binding.loop();
  std::vector<long long> firedAt;
  Timer timer;
  timer = loop.startPeriodicTimer(milliseconds(18), [&] {
    firedAt.push_back(std::chrono::duration_cast<milliseconds>(loop.monotonicNow()).count());
    if (firedAt.size() == 3) {
      // Cancelling inside its own callback ends the timer after the third firing, so a full second
      // yields only 18, 36 and 54 ms.
      timer.cancel();
    }
  });
  engine.advance(seconds(1));
  EXPECT_EQ(firedAt, (std::vector<long long>{18, 36, 54}));
  EXPECT_FALSE(timer.isActive());
}

TEST_F(EngineEventLoopTest, FailuresAndTheDebugLogGoToTheEnginesLog) {
  bool secondRan = false;
  binding.loop().postTask([] { throw StateError("boom"); });
  binding.loop().postTask([&] {
    secondRan = true;
    debugLog("MopiWidget: Ready!");
  });
  engine.runUntilIdle();
  EXPECT_TRUE(secondRan);
  // The failing task is logged as "Unhandled exception: " plus the error's description, and the
  // loop still runs the next task.
  EXPECT_EQ(engine.logLines(),
            (Trace{"Unhandled exception: Bad state: boom", "MopiWidget: Ready!"}));
}

Future<int> addOneLater(Future<int> input, Trace* trace) {
  trace->push_back("before await");
  const int value = co_await input;
  trace->push_back("after await");
  co_return value + 1;
}

TEST_F(EngineEventLoopTest, CoroutinesStartEagerlyAndResumeFromTheMicrotaskQueue) {
  Trace trace;
  Completer<int> input;
  Future<int> result = addOneLater(input.future(), &trace);
  EXPECT_EQ(trace, Trace{"before await"});
  input.complete(41);
  // Completing only queues the waiter's resumption, so "after await" waits for the engine to run
  // the loop; the result is then 41 + 1.
  EXPECT_EQ(trace.size(), 1u) << "a waiter must not resume inside the completing call";
  int value = 0;
  result.listen([&](const Outcome<int>& outcome) { value = outcome.value(); });
  engine.runUntilIdle();
  EXPECT_EQ(trace.back(), "after await");
  EXPECT_EQ(value, 42);
}

Future<void> awaitDelayThenRecord(Duration delay, std::string name, Trace* order) {
  co_await delayed(delay);
  order->push_back(name);
}

TEST_F(EngineEventLoopTest, DelayedFuturesCompleteOnVirtualTimeInDueOrder) {
  Trace order;
  awaitDelayThenRecord(milliseconds(250), "250", &order);
  awaitDelayThenRecord(milliseconds(100), "100", &order);
  // The 100 ms delay finishes first although it started second, and at 249 ms the 250 ms delay is
  // still pending.
  engine.advance(milliseconds(249));
  EXPECT_EQ(order, Trace{"100"});
  engine.advance(milliseconds(1));
  EXPECT_EQ(order, (Trace{"100", "250"}));
}

TEST_F(EngineEventLoopTest, AFailureNobodyAwaitsIsReportedUnlessMarkedHandled) {
  Completer<void> reported;
  Completer<void> handled;
  // Marking this future before it fails keeps "Animator disposed" out of the log, so only the
  // other failure is reported.
  handled.future().markHandled();
  reported.completeError(StateError("Animator cancelled"));
  handled.completeError(StateError("Animator disposed"));
  engine.runUntilIdle();
  EXPECT_EQ(engine.logLines(), Trace{"Unhandled exception: Bad state: Animator cancelled"});
}

TEST_F(EngineEventLoopTest, ACallFromTheEngineInsideAppCodeRunsAfterIt) {
  Trace order;
  binding.loop().dispatch([&] {
    order.push_back("outer starts");
    // A dispatch made while dispatched code is running is deferred until the loop runs, not nested
    // inside the outer call.
    binding.loop().dispatch([&] { order.push_back("inner"); });
    order.push_back("outer ends");
  });
  EXPECT_EQ(order, (Trace{"outer starts", "outer ends"}));
  engine.runUntilIdle();
  EXPECT_EQ(order.back(), "inner");
}

}  // namespace
}  // namespace toolkit
