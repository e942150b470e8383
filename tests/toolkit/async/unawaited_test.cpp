/*
 * Checks startUnawaited, which lets a Future run with nobody awaiting it. The coroutine runs
 * eagerly up to its first await and resumes on the loop. A failure surfaces once in the
 * VirtualTimeLoop's uncaught errors, and a success leaves them empty.
 */
#include "toolkit/async/unawaited.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/foundation/errors.h"
#include "toolkit/scheduler/virtual_time_loop.h"

namespace toolkit {
namespace {

Future<void> stepsThenFails(Future<void> gate, std::vector<std::string>* trace) {
  trace->push_back("started");
  co_await gate;
  trace->push_back("resumed");
  throw StateError("save failed");
}

// The co_return after the throw makes this a coroutine, so the throw lands in the returned future
// instead of escaping the call.
Future<void> failsAtOnce() {
  throw ArgumentError("no window");
  co_return;
}

TEST(StartUnawaited, TheWorkRunsOnAndItsFailureIsReportedAsUncaughtOnce) {
  VirtualTimeLoop loop;
  std::vector<std::string> trace;
  Completer<void> gate;
  startUnawaited(stepsThenFails(gate.future(), &trace));
  EXPECT_EQ(trace, std::vector<std::string>{"started"}) << "started at the call, up to its await";

  gate.complete();
  loop.runUntilIdle();
  EXPECT_EQ(trace, (std::vector<std::string>{"started", "resumed"}));
  EXPECT_EQ(loop.uncaughtErrorMessages(), std::vector<std::string>{"save failed"});
}

TEST(StartUnawaited, AFailureBeforeTheFirstAwaitIsReportedToo) {
  VirtualTimeLoop loop;
  startUnawaited(failsAtOnce());
  loop.runUntilIdle();
  EXPECT_EQ(loop.uncaughtErrorMessages(), std::vector<std::string>{"no window"});
}

TEST(StartUnawaited, WorkThatSucceedsReportsNothing) {
  VirtualTimeLoop loop;
  Completer<int> answer;
  // A plain Future<int> from a Completer is accepted as well as a coroutine's result.
  startUnawaited(answer.future());
  answer.complete(7);
  loop.runUntilIdle();
  EXPECT_TRUE(loop.uncaughtErrors().empty());
}

}  // namespace
}  // namespace toolkit
