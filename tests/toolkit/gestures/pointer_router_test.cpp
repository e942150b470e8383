/*
 * Checks that PointerRouter::route catches a route that throws, reports its message to the
 * VirtualTimeLoop, and still delivers the event to the other routes for that pointer, in the order
 * they were added.
 */
#include "toolkit/gestures/pointer_router.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/foundation/errors.h"
#include "toolkit/scheduler/virtual_time_loop.h"

namespace toolkit {
namespace {

TEST(PointerRouter, AFailingRouteIsReportedAndTheOtherRoutesStillGetTheEvent) {
  VirtualTimeLoop loop;
  PointerRouter router;
  std::vector<std::string> calls;
  // Only the addresses of these three ints are used, as three distinct route keys.
  const int first = 0;
  const int failing = 0;
  const int last = 0;
  router.addRoute(1, &first, [&](const PointerEvent&) { calls.push_back("first"); });
  router.addRoute(1, &failing, [](const PointerEvent&) { throw StateError("route failed"); });
  router.addRoute(1, &last, [&](const PointerEvent&) { calls.push_back("last"); });
  // All three routes are for pointer 1, the pointer of this event.
  EXPECT_NO_THROW(router.route(PointerEvent{.phase = PointerPhase::move, .pointerId = 1}));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
  EXPECT_EQ(loop.uncaughtErrorMessages(), std::vector<std::string>{"route failed"});
}

}  // namespace
}  // namespace toolkit
