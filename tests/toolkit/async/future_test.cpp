/*
 * Tests coroutine futures on a virtual-time loop. An async function runs eagerly up to its first
 * await, and waiters resume only from the microtask queue, in the order their futures completed.
 * Error types survive an await, and unawaited failures are reported unless marked handled. A
 * suspended frame is destroyed rather than resumed once nothing can complete it, or once its loop
 * is gone.
 */
#include "toolkit/async/future.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/scheduler/virtual_time_loop.h"

namespace toolkit {
namespace {

Future<int> addOneLater(Future<int> input, std::vector<std::string>* trace) {
  trace->push_back("before await");
  const int value = co_await input;
  trace->push_back("after await");
  co_return value + 1;
}

TEST(Future, AsyncFunctionRunsEagerlyUpToItsFirstAwait) {
  VirtualTimeLoop loop;
  std::vector<std::string> trace;
  Completer<int> input;
  Future<int> result = addOneLater(input.future(), &trace);
  EXPECT_EQ(trace, std::vector<std::string>{"before await"});

  input.complete(41);
  // Completing the input only queues the resumption; the trace grows once the loop runs its
  // microtasks.
  EXPECT_EQ(trace.size(), 1u) << "a waiter must not resume inside the completing call";
  loop.runUntilIdle();
  EXPECT_EQ(trace.back(), "after await");
  ASSERT_TRUE(result.isCompleted());
}

Future<void> awaitAndRecord(Future<void> future, std::string name,
                            std::vector<std::string>* order) {
  co_await future;
  order->push_back(name);
}

TEST(Future, AwaitingACompletedFutureStillResumesFromTheMicrotaskQueue) {
  VirtualTimeLoop loop;
  std::vector<std::string> order;
  // Even an already completed future suspends the waiter until the microtask queue runs.
  awaitAndRecord(Future<void>::completed(), "waiter", &order);
  EXPECT_TRUE(order.empty());
  loop.runUntilIdle();
  EXPECT_EQ(order, std::vector<std::string>{"waiter"});
}

TEST(Future, WaitersResumeInTheOrderTheirFuturesResolved) {
  VirtualTimeLoop loop;
  std::vector<std::string> order;
  Completer<void> first;
  Completer<void> second;
  awaitAndRecord(first.future(), "a1", &order);
  awaitAndRecord(second.future(), "b1", &order);
  awaitAndRecord(first.future(), "a2", &order);
  // second completes before first, so b1 resumes first. a1 and a2 both wait on first and resume in
  // the order they began waiting.
  second.complete();
  first.complete();
  loop.runUntilIdle();
  EXPECT_EQ(order, (std::vector<std::string>{"b1", "a1", "a2"}));
}

Future<std::string> catchKind(Future<void> future) {
  try {
    co_await future;
  } catch (const StateError& error) {
    co_return "state: " + error.message();
  } catch (const std::exception& error) {
    co_return std::string("other: ") + error.what();
  }
  co_return "none";
}

TEST(Future, ErrorsKeepTheirKindAcrossAwait) {
  VirtualTimeLoop loop;
  Completer<void> stateFailure;
  Completer<void> argumentFailure;
  auto a = catchKind(stateFailure.future());
  auto b = catchKind(argumentFailure.future());
  // StateError reaches its own handler, while ArgumentError falls through to the std::exception
  // one. Since both are caught inside the coroutines, no uncaught error is recorded.
  stateFailure.completeError(StateError("Clip changed"));
  argumentFailure.completeError(ArgumentError("bad"));
  std::string textA;
  std::string textB;
  a.listen([&](const Outcome<std::string>& o) { textA = o.value(); });
  b.listen([&](const Outcome<std::string>& o) { textB = o.value(); });
  loop.runUntilIdle();
  EXPECT_EQ(textA, "state: Clip changed");
  EXPECT_EQ(textB, "other: bad");
  EXPECT_TRUE(loop.uncaughtErrors().empty());
}

TEST(Future, AFailureNobodyAwaitsIsReportedUnlessMarkedHandled) {
  VirtualTimeLoop loop;
  Completer<void> reported;
  Completer<void> handled;
  // Marked before it fails, so only the other failure reaches the uncaught list and the log, where
  // the line carries the "Bad state: " prefix.
  handled.future().markHandled();
  reported.completeError(StateError("Animator cancelled"));
  handled.completeError(StateError("Animator disposed"));
  loop.runUntilIdle();
  EXPECT_EQ(loop.uncaughtErrorMessages(), std::vector<std::string>{"Animator cancelled"});
  EXPECT_EQ(loop.logLines().back(), "Unhandled exception: Bad state: Animator cancelled");
}

Future<void> throwsSynchronously() {
  // The throw happens before the coroutine first suspends, and it fails the returned future
  // instead of escaping the call.
  throw ArgumentError("min must be less than max");
  co_return;
}

TEST(Future, AnAsyncFunctionThatThrowsFailsItsFuture) {
  VirtualTimeLoop loop;
  Future<void> failed = throwsSynchronously();
  std::string message;
  failed.listen([&](const Outcome<void>& o) { message = errorMessage(o.error()); });
  loop.runUntilIdle();
  EXPECT_EQ(message, "min must be less than max");
  EXPECT_TRUE(loop.uncaughtErrors().empty());
}

// Counts its own destructions, so a test can see when a coroutine frame holding it is destroyed.
struct LifetimeProbe {
  explicit LifetimeProbe(int* destroyed) : destroyed(destroyed) {}
  ~LifetimeProbe() { ++*destroyed; }
  int* destroyed;
};

Future<void> waitForever(Future<void> never, std::shared_ptr<LifetimeProbe> probe) {
  co_await never;
  (void)probe;
}

TEST(Future, AWaiterOfAnAbandonedFutureIsReleasedNotResumed) {
  VirtualTimeLoop loop;
  int destroyed = 0;
  {
    Completer<void> never;
    waitForever(never.future(), std::make_shared<LifetimeProbe>(&destroyed));
    loop.runUntilIdle();
    // While the completer lives, the waiting frame and its probe stay alive.
    EXPECT_EQ(destroyed, 0);
  }
  // Once the completer is gone, running the loop destroys the frame, and the probe with it,
  // without resuming it.
  loop.runUntilIdle();
  EXPECT_EQ(destroyed, 1) << "the suspended frame must be destroyed once nothing can complete it";
}

TEST(Future, CompletingAfterTheLoopWentAwayReleasesTheWaiterInsteadOfResumingIt) {
  int destroyed = 0;
  Completer<void> late;
  {
    VirtualTimeLoop loop;
    waitForever(late.future(), std::make_shared<LifetimeProbe>(&destroyed));
  }
  // Destroying the loop leaves the frame suspended. Completing afterwards destroys it on the spot,
  // and no current loop remains.
  EXPECT_EQ(destroyed, 0);
  late.complete();
  EXPECT_EQ(destroyed, 1);
  EXPECT_THROW(EventLoop::current(), StateError);
}

TEST(Future, DelayedCompletesOnVirtualTime) {
  VirtualTimeLoop loop;
  bool done = false;
  delayed(milliseconds(250)).listen([&](const Outcome<void>&) { done = true; });
  // The delay completes at exactly 250 ms of virtual time and not a millisecond before.
  loop.advance(milliseconds(249));
  EXPECT_FALSE(done);
  loop.advance(milliseconds(1));
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace toolkit
