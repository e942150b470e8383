/*
 * Checks the sizes that RenderConstrainedBox gives through SizedBox and ConstrainedBox inside a
 * 300 × 300 view. Align lets each box choose any size from zero to the view, and sizeOf reads the
 * laid-out size of the render object under a keyed widget.
 */
#include "toolkit/rendering/render_constrained_box.h"

#include <gtest/gtest.h>

#include "tests/support/toolkit/view_tester.h"
#include "toolkit/widgets/align.h"
#include "toolkit/widgets/constrained_box.h"
#include "toolkit/widgets/framework/value_key.h"
#include "toolkit/widgets/sized_box.h"

namespace toolkit::testing {
namespace {

Size sizeOf(ViewTester& tester, const std::string& key) {
  return tester.findByKey(ValueKey::make(key))->renderObject()->size();
}

// Align allows up to 300 on each axis, so the wanted 98 stays and the wanted 400 height is clamped
// to 300.
TEST(RenderConstrainedBoxTest, ASizedBoxTakesItsSizeWithinWhatIsAllowed) {
  ViewTester tester({.size = {300, 300}});
  tester.pumpWidget(Align::make(
      {.child = SizedBox::make({.key = ValueKey::make("box"), .width = 98, .height = 400})}));
  EXPECT_EQ(sizeOf(tester, "box"), (Size{98, 300}));
}

// Only the width is fixed, so the height comes from the inner 30; the outer still reports the 120
// width it fixes, whatever the child's 50.
TEST(RenderConstrainedBoxTest, AnOpenAxisFollowsTheChild) {
  ViewTester tester({.size = {300, 300}});
  tester.pumpWidget(Align::make(
      {.child = SizedBox::make({.key = ValueKey::make("outer"),
                                .width = 120,
                                .child = SizedBox::make({.width = 50, .height = 30})})}));
  EXPECT_EQ(sizeOf(tester, "outer"), (Size{120, 30}));
}

// Only the maximum width is set: the 400 width is capped at 284, while the 10 height passes
// through unchanged.
TEST(RenderConstrainedBoxTest, AMaximumWidthCapsTheChild) {
  ViewTester tester({.size = {300, 300}});
  tester.pumpWidget(Align::make(
      {.child = ConstrainedBox::make(
           {.constraints = {.maxWidth = 284},
            .child =
                SizedBox::make({.key = ValueKey::make("wide"), .width = 400, .height = 10})})}));
  EXPECT_EQ(sizeOf(tester, "wide"), (Size{284, 10}));
}

}  // namespace
}  // namespace toolkit::testing
