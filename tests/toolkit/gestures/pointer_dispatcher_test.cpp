/*
 * Tests the pointer dispatcher's handling of a down that arrives while the same pointer is still
 * pressed. The earlier press is cancelled for its targets, and a Listener records the cancel at
 * the last position it saw. The new press is handled as usual, and the first target takes taps
 * again afterwards.
 */
#include "toolkit/gestures/pointer_dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/toolkit/view_tester.h"
#include "toolkit/widgets/gesture_detector.h"
#include "toolkit/widgets/listener.h"
#include "toolkit/widgets/positioned.h"
#include "toolkit/widgets/sized_box.h"
#include "toolkit/widgets/stack.h"

namespace toolkit::testing {
namespace {

// Two 100 × 100 tap boxes in a 300 × 300 view: one at its top-left corner, watched by a
// listener, and one at its bottom-right corner.
struct TwoTapBoxesFixture : ::testing::Test {
  ViewTester tester;
  int cornerTaps = 0;
  int farTaps = 0;
  std::vector<std::string> cornerEvents;

  void SetUp() override {
    // Makes a Listener callback that logs the event label and the integer x position.
    auto record = [this](const char* what) {
      return [this, what](const PointerEvent& event) {
        cornerEvents.push_back(std::string(what) + " " + std::to_string(int(event.position.dx)));
      };
    };
    // The tap counter is captured by reference, so it must outlive the widget; it is a fixture
    // member.
    auto tapBox = [](int& taps) {
      return GestureDetector::make({.onTap = [&taps] { ++taps; },
                                    .behavior = HitTestBehavior::opaque,
                                    .child = SizedBox::make({.width = 100, .height = 100})});
    };
    tester.pumpWidget(Stack::make(
        {.children = {
             Positioned::make({.left = 0,
                               .top = 0,
                               .child = Listener::make({.onPointerDown = record("down"),
                                                        .onPointerMove = record("move"),
                                                        .onPointerUp = record("up"),
                                                        .onPointerCancel = record("cancel"),
                                                        .child = tapBox(cornerTaps)})}),
             Positioned::make({.right = 0, .bottom = 0, .child = tapBox(farTaps)})}}));
  }
};

TEST_F(TwoTapBoxesFixture, ADownForAPointerStillPressedCancelsItsEarlierPress) {
  tester.pointerDown({50, 50});
  tester.pointerMove({55, 50});
  // The up of that press never comes (the window lost the pointer, say).
  tester.pointerDown({250, 250});
  tester.pointerUp({250, 250});
  // The cancel carries 55, the last move. The new press at (250, 250) is outside the corner box,
  // so the listener sees nothing of it.
  EXPECT_EQ(cornerEvents, (std::vector<std::string>{"down 50", "move 55", "cancel 55"}));
  // A cancelled press is not a tap.
  EXPECT_EQ(cornerTaps, 0);
  EXPECT_EQ(farTaps, 1);
  tester.tap({50, 50});
  // After the cancel the corner box accepts a fresh press.
  EXPECT_EQ(cornerTaps, 1);
}

}  // namespace
}  // namespace toolkit::testing
