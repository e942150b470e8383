/*
 * Tests the tap recogniser on a single tap box. A tap inside it, including its top-left corner,
 * counts once. Taps outside it, drags past the slop and cancelled presses do not count, and a
 * wobble within the slop is still a tap.
 */
#include "toolkit/gestures/tap_gesture_recognizer.h"

#include <gtest/gtest.h>

#include "tests/support/toolkit/view_tester.h"
#include "toolkit/widgets/gesture_detector.h"
#include "toolkit/widgets/positioned.h"
#include "toolkit/widgets/sized_box.h"
#include "toolkit/widgets/stack.h"

namespace toolkit::testing {
namespace {

// A 140 × 210 view with a transparent 98 × 147 tap box 21 from its left, on its bottom edge.
struct TapBoxFixture : ::testing::Test {
  ViewTester tester{{.size = {140, 210}}};
  int taps = 0;

  void SetUp() override {
    tester.pumpWidget(
        Stack::make({.children = {Positioned::make(
                         {.left = 140 * (1 - 0.7) / 2,
                          .bottom = 0,
                          .child = GestureDetector::make(
                              {.onTap = [this] { ++taps; },
                               .behavior = HitTestBehavior::opaque,
                               .child = SizedBox::make({.width = 98, .height = 210 * 0.7})})})}}));
  }
};

TEST_F(TapBoxFixture, ATapInsideTheBoxCallsOnce) {
  tester.tap({70, 150});
  EXPECT_EQ(taps, 1);
}

TEST_F(TapBoxFixture, TapsOutsideTheBoxCallNothing) {
  // In turn these are: the view's corner, one unit above the box, left of x 21, and right of x
  // 119.
  for (Offset position : {Offset{0, 0}, Offset{70, 62}, Offset{20, 150}, Offset{120, 150}}) {
    tester.tap(position);
  }
  EXPECT_EQ(taps, 0);
}

TEST_F(TapBoxFixture, ItsTopLeftCornerBelongsToIt) {
  // The corner as computed in doubles. It counts as inside, so the left and top edges belong to
  // the box.
  tester.tap({21.000000000000004, 63.00000000000001});
  EXPECT_EQ(taps, 1);
}

TEST_F(TapBoxFixture, ADragStartingOnTheBoxIsNoTap) {
  // A 30 by 20 move passes the slop, so the press turns into a drag and is no tap.
  tester.drag({70, 150}, {30, -20});
  EXPECT_EQ(taps, 0);
}

TEST_F(TapBoxFixture, ASmallWobbleWithinTheSlopIsStillATap) {
  // A 10 by 10 move stays within the slop.
  tester.drag({70, 150}, {10, 10});
  EXPECT_EQ(taps, 1);
}

TEST_F(TapBoxFixture, ACancelledPressIsNoTap) {
  tester.pointerDown({70, 150});
  tester.pointerCancel({70, 150});
  EXPECT_EQ(taps, 0);
}

}  // namespace
}  // namespace toolkit::testing
