/*
 * Checks that RenderPadding insets its child and adds the padding to its own size. Each test reads
 * global rects of keyed render objects, first under a loose Align and then under the view's tight
 * constraints.
 */
#include "toolkit/rendering/render_padding.h"

#include <gtest/gtest.h>

#include "tests/support/toolkit/view_tester.h"
#include "toolkit/widgets/align.h"
#include "toolkit/widgets/framework/value_key.h"
#include "toolkit/widgets/padding.h"
#include "toolkit/widgets/sized_box.h"

namespace toolkit::testing {
namespace {

// From the expected rects: 16 on each side horizontally and 14 vertically, so the padding grows to
// 100 + 32 = 132 by 20 + 28 = 48.
TEST(RenderPaddingTest, InsetsItsChildAndGrowsByThePadding) {
  ViewTester tester({.size = {300, 300}});
  tester.pumpWidget(Align::make(
      {.alignment = Alignment::topLeft,
       .child =
           Padding::make({.key = ValueKey::make("padding"),
                          .padding = {16, 14, 16, 14},
                          .child = SizedBox::make(
                              {.key = ValueKey::make("content"), .width = 100, .height = 20})})}));
  auto rect = [&](const std::string& key) {
    return ViewTester::globalRectOf(*tester.findByKey(ValueKey::make(key))->renderObject());
  };
  EXPECT_EQ(rect("padding"), Rect::fromLTWH(0, 0, 132, 48));
  // The child sits at (16, 14), offset by the left and top insets.
  EXPECT_EQ(rect("content"), Rect::fromLTWH(16, 14, 100, 20));
}

// The 100 × 50 view forces the padding to fill it exactly, so the unsized child gets what is left:
// 100 − 20 = 80 by 50 − 20 = 30, at (10, 10).
TEST(RenderPaddingTest, TightConstraintsShrinkTheChild) {
  ViewTester tester({.size = {100, 50}});
  tester.pumpWidget(Padding::make({.padding = EdgeInsets::all(10),
                                   .child = SizedBox::make({.key = ValueKey::make("content")})}));
  EXPECT_EQ(ViewTester::globalRectOf(*tester.findByKey(ValueKey::make("content"))->renderObject()),
            Rect::fromLTWH(10, 10, 80, 30));
}

}  // namespace
}  // namespace toolkit::testing
