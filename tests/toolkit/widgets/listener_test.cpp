/*
 * Checks what a Listener reports for pointer down, move, up and cancel, and how its hit test
 * behavior decides which presses reach it. Each test pumps a Listener, sends pointer events
 * through the ViewTester and compares counters or a log of the events seen.
 */
#include "toolkit/widgets/listener.h"

#include <gtest/gtest.h>

#include "tests/support/toolkit/view_tester.h"
#include "toolkit/widgets/center.h"
#include "toolkit/widgets/gesture_detector.h"
#include "toolkit/widgets/sized_box.h"

namespace toolkit::testing {
namespace {

TEST(ListenerTest, SeesPressesWithoutTakingThemFromTheViewsInside) {
  ViewTester tester;
  std::vector<std::string> seen;
  int taps = 0;
  // Builds a handler for one event kind that logs the kind and the pointer's x position cut to a
  // whole number, so the log can be compared as plain strings.
  auto record = [&seen](const char* what) {
    return [&seen, what](const PointerEvent& event) {
      seen.push_back(std::string(what) + " " + std::to_string(int(event.position.dx)));
    };
  };
  tester.pumpWidget(Listener::make(
      {.onPointerDown = record("down"),
       .onPointerMove = record("move"),
       .onPointerUp = record("up"),
       .onPointerCancel = record("cancel"),
       .behavior = HitTestBehavior::translucent,
       .child = Center::make({.child = GestureDetector::make(
                                  {.onTap = [&taps] { ++taps; },
                                   .behavior = HitTestBehavior::opaque,
                                   .child = SizedBox::make({.width = 100, .height = 100})})})}));
  // This tap lands on the centred box, so the opaque detector counts one tap while the translucent
  // listener still logs its down and its up.
  tester.tap({150, 150});
  // A press at 10, 10 misses the box; because the listener is translucent it still gets this press
  // and the move and cancel that follow.
  tester.pointerDown({10, 10});
  tester.pointerMove({12, 10});
  tester.pointerCancel({12, 10});
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"down 150", "up 150", "down 10", "move 12", "cancel 12"}));
}

// With no behavior given, the listener counts only the presses that its child is hit by.
TEST(ListenerTest, DeferringToItsChildItSeesOnlyPressesOnTheChild) {
  ViewTester tester;
  int downs = 0;
  tester.pumpWidget(Listener::make(
      {.onPointerDown = [&downs](const PointerEvent&) { ++downs; },
       .child = Center::make({.child = GestureDetector::make(
                                  {.onTap = [] {},
                                   .behavior = HitTestBehavior::opaque,
                                   .child = SizedBox::make({.width = 100, .height = 100})})})}));
  // This tap misses the centred box, so no down is counted.
  tester.tap({10, 10});
  EXPECT_EQ(downs, 0);
  // This tap hits the box, which counts as a hit on the listener too.
  tester.tap({150, 150});
  EXPECT_EQ(downs, 1);
}

// Even an opaque listener is sent no move while no pointer is down; the up that follows ends no
// press.
TEST(ListenerTest, MovesOfAPointerThatIsNotPressedGoNowhere) {
  ViewTester tester;
  int events = 0;
  tester.pumpWidget(Listener::make({.onPointerMove = [&events](const PointerEvent&) { ++events; },
                                    .behavior = HitTestBehavior::opaque}));
  tester.pointerMove({10, 10});
  tester.pointerUp({10, 10});
  EXPECT_EQ(events, 0);
}

}  // namespace
}  // namespace toolkit::testing
