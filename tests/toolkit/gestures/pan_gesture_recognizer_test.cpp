/*
 * Tests a pan detector that covers the whole view around a tap detector at its centre. A press on
 * the tap box reaches both detectors. A press that stays within the touch slop becomes a tap. One
 * that moves past the slop starts exactly one drag, reported at the press position, and no tap.
 */
#include "toolkit/gestures/pan_gesture_recognizer.h"

#include <gtest/gtest.h>

#include "tests/support/toolkit/view_tester.h"
#include "toolkit/widgets/center.h"
#include "toolkit/widgets/gesture_detector.h"
#include "toolkit/widgets/sized_box.h"

namespace toolkit::testing {
namespace {

// A drag detector over the whole 300 × 300 view around a 100 × 100 tap box in its centre.
struct DragAroundTapFixture : ::testing::Test {
  ViewTester tester;
  int taps = 0;
  std::vector<DragStartDetails> drags;

  void SetUp() override {
    // The outer detector is translucent, so a press on the opaque inner box still reaches the pan
    // recogniser as well.
    tester.pumpWidget(GestureDetector::make(
        {.onPanStart = [this](const DragStartDetails& details) { drags.push_back(details); },
         .behavior = HitTestBehavior::translucent,
         .child = Center::make({.child = GestureDetector::make(
                                    {.onTap = [this] { ++taps; },
                                     .behavior = HitTestBehavior::opaque,
                                     .child = SizedBox::make({.width = 100, .height = 100})})})}));
  }
};

TEST_F(DragAroundTapFixture, APressThatDoesNotMoveIsATapOfTheInnerDetector) {
  tester.tap({150, 150});
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(drags.empty());
}

TEST_F(DragAroundTapFixture, APressThatMovesPastTheSlopIsADragOfTheOuterDetectorAndNoTap) {
  tester.pointerDown({150, 150});
  // A 10 px move stays within the slop, while the 20 px move below passes it.
  tester.pointerMove({160, 150});
  EXPECT_TRUE(drags.empty());
  tester.pointerMove({170, 150});
  ASSERT_EQ(drags.size(), 1u);
  // The drag start reports where the press began, not where the slop was passed.
  EXPECT_EQ(drags[0].globalPosition, (Offset{150, 150}));
  tester.pointerMove({200, 150});
  tester.pointerUp({200, 150});
  // Later moves and the up start no second drag, and the tap has lost.
  EXPECT_EQ(drags.size(), 1u);
  EXPECT_EQ(taps, 0);
}

TEST_F(DragAroundTapFixture, AloneTheDragStillWaitsForTheSlop) {
  // (20, 20) lies outside the centre box, so only the pan detector gets this press.
  tester.pointerDown({20, 20});
  tester.pointerMove({30, 20});
  tester.pointerUp({30, 20});
  EXPECT_TRUE(drags.empty());
  // A drag of 40 px is past the slop.
  tester.drag({20, 20}, {0, 40});
  ASSERT_EQ(drags.size(), 1u);
  EXPECT_EQ(drags[0].globalPosition, (Offset{20, 20}));
  EXPECT_EQ(taps, 0);
}

}  // namespace
}  // namespace toolkit::testing
