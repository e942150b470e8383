/*
 * Checks how RenderPositionedBox, made through Align, places a child inside the space it fills and
 * how size factors scale it around its child. Each test reads global rects of keyed render objects
 * in a 300 × 300 view.
 */
#include "toolkit/rendering/render_positioned_box.h"

#include <gtest/gtest.h>

#include "tests/support/toolkit/view_tester.h"
#include "toolkit/widgets/align.h"
#include "toolkit/widgets/framework/value_key.h"
#include "toolkit/widgets/sized_box.h"

namespace toolkit::testing {
namespace {

Rect rectOf(ViewTester& tester, const std::string& key) {
  return ViewTester::globalRectOf(*tester.findByKey(ValueKey::make(key))->renderObject());
}

// bottomCenter in 300 × 300: x = (300 − 140) / 2 = 80 and y = 300 − 210 = 90.
TEST(RenderPositionedBoxTest, AlignsItsChildInsideTheSpaceItFills) {
  ViewTester tester({.size = {300, 300}});
  tester.pumpWidget(Align::make(
      {.alignment = Alignment::bottomCenter,
       .child = SizedBox::make({.key = ValueKey::make("child"), .width = 140, .height = 210})}));
  EXPECT_EQ(rectOf(tester, "child"), Rect::fromLTWH(80, 90, 140, 210));
}

// The outer Align lets the inner one size itself freely; the factors make it 40 × 2 = 80 by 20 ×
// 1.5 = 30.
TEST(RenderPositionedBoxTest, ASizeFactorMakesItThatMuchLargerThanItsChild) {
  ViewTester tester({.size = {300, 300}});
  tester.pumpWidget(Align::make(
      {.alignment = Alignment::topLeft,
       .child = Align::make({.key = ValueKey::make("factor"),
                             .widthFactor = 2,
                             .heightFactor = 1.5,
                             .child = SizedBox::make(
                                 {.key = ValueKey::make("child"), .width = 40, .height = 20})})}));
  EXPECT_EQ(rectOf(tester, "factor"), Rect::fromLTWH(0, 0, 80, 30));
  // The child is centred in that space: ((80 − 40) / 2, (30 − 20) / 2) = (20, 5).
  EXPECT_EQ(rectOf(tester, "child"), Rect::fromLTWH(20, 5, 40, 20));
}

}  // namespace
}  // namespace toolkit::testing
