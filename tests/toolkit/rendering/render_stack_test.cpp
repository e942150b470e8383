/*
 * Checks how RenderStack places aligned and positioned children, sizes itself, and limits hit
 * testing by its clip. Non-positioned children are placed by the stack's alignment, and positioned
 * ones by their edges against the stack's size. stackWithChildOutside builds a 100 × 100 stack
 * whose only child lies beyond its right edge, and the last two tests tap that child with and
 * without clipping.
 */
#include "toolkit/rendering/render_stack.h"

#include <gtest/gtest.h>

#include "tests/support/toolkit/view_tester.h"
#include "toolkit/widgets/align.h"
#include "toolkit/widgets/framework/value_key.h"
#include "toolkit/widgets/gesture_detector.h"
#include "toolkit/widgets/positioned.h"
#include "toolkit/widgets/sized_box.h"
#include "toolkit/widgets/stack.h"

namespace toolkit::testing {
namespace {

Rect rectOf(ViewTester& tester, const std::string& key) {
  return ViewTester::globalRectOf(*tester.findByKey(ValueKey::make(key))->renderObject());
}

// The one non-positioned child, 140 × 210, lets the stack fill the 300 × 300 view; the positioned
// ones are placed against those 300 × 300.
TEST(RenderStackTest, PlacesAlignedAndPositionedChildren) {
  ViewTester tester({.size = {300, 300}});
  tester.pumpWidget(Stack::make(
      {.alignment = Alignment::bottomCenter,
       .clip = Clip::none,
       .children = {
           SizedBox::make({.key = ValueKey::make("character"), .width = 140, .height = 210}),
           Positioned::make(
               {.left = 8,
                .right = 8,
                .bottom = 155.5,
                .child = SizedBox::make({.key = ValueKey::make("bubble"), .height = 60})}),
           Positioned::make(
               {.top = 10,
                .right = 20,
                .width = 30,
                .child = SizedBox::make({.key = ValueKey::make("corner"), .height = 5})}),
       }}));
  // Aligned bottomCenter like a RenderPositionedBox: ((300 − 140) / 2, 300 − 210) = (80, 90).
  EXPECT_EQ(rectOf(tester, "character"), Rect::fromLTWH(80, 90, 140, 210));
  // left and right 8 give a width of 300 − 16 = 284; bottom 155.5 puts the top at 300 − 155.5 − 60
  // = 84.5.
  EXPECT_EQ(rectOf(tester, "bubble"), Rect::fromLTWH(8, 84.5, 284, 60));
  // right 20 and width 30 give a left of 300 − 20 − 30 = 250; the height comes from the child's 5.
  EXPECT_EQ(rectOf(tester, "corner"), Rect::fromLTWH(250, 10, 30, 5));
}

// With nothing to size to, the stack takes the largest size allowed: the fixed 200 width and the
// full 300 height that Align leaves open.
TEST(RenderStackTest, WithOnlyPositionedChildrenItIsAsLargeAsAllowed) {
  ViewTester tester({.size = {300, 300}});
  tester.pumpWidget(Align::make(
      {.alignment = Alignment::topLeft,
       .child = SizedBox::make(
           {.width = 200,
            .child = Stack::make({.key = ValueKey::make("stack"),
                                  .children = {Positioned::make(
                                      {.left = 0, .top = 0, .child = SizedBox::make({})})}})})}));
  EXPECT_EQ(rectOf(tester, "stack"), Rect::fromLTWH(0, 0, 200, 300));
}

// A 100 × 100 stack with a tappable child placed beside it, at x 120 to 170.
WidgetRef stackWithChildOutside(Clip clip, int& taps) {
  return Align::make(
      {.alignment = Alignment::topLeft,
       .child = SizedBox::make(
           {.width = 100,
            .height = 100,
            .child = Stack::make(
                {.clip = clip,
                 .children = {Positioned::make({.left = 120,
                                                .top = 10,
                                                .width = 50,
                                                .height = 50,
                                                .child = GestureDetector::make(
                                                    {.onTap = [&taps] { ++taps; },
                                                     .behavior = HitTestBehavior::opaque})})}})})});
}

TEST(RenderStackTest, AnUnclippedStackLetsItsChildrenBeHitOutsideIt) {
  ViewTester tester;
  int taps = 0;
  tester.pumpWidget(stackWithChildOutside(Clip::none, taps));
  // (130, 20) lies inside the child's 120–170 by 10–60 but outside the 100 × 100 stack.
  tester.tap({130, 20});
  EXPECT_EQ(taps, 1);
}

TEST(RenderStackTest, AClippingStackHitsNothingOutsideIt) {
  ViewTester tester;
  int taps = 0;
  tester.pumpWidget(stackWithChildOutside(Clip::hardEdge, taps));
  tester.tap({130, 20});
  // The same tap is dropped once the stack clips to its bounds.
  EXPECT_EQ(taps, 0);
}

}  // namespace
}  // namespace toolkit::testing
