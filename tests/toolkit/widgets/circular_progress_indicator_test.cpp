/*
 * Checks that the circular progress indicator keeps asking for frames while it animates, that it
 * lays out at 36×36 and paints only in the theme's primary colour, and that it stops asking for
 * frames once it leaves the tree.
 */
#include "toolkit/widgets/circular_progress_indicator.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/support/toolkit/view_tester.h"
#include "toolkit/widgets/center.h"
#include "toolkit/widgets/sized_box.h"
#include "toolkit/widgets/theme/theme.h"

namespace toolkit::testing {
namespace {

std::vector<std::uint32_t> framePixels(const ViewTester& tester) {
  return tester.lastFrame()->pixels();
}

TEST(CircularProgressIndicatorTest, KeepsFramesComingAndSpins) {
  ViewTester tester({.size = {40, 40}});
  tester.pumpWidget(Center::make({.child = CircularProgressIndicator::make()}));
  const auto first = framePixels(tester);
  EXPECT_TRUE(tester.hasScheduledFrame());
  // pumpFrames returns how many frames were delivered, so 10 means every frame scheduled the next
  // one.
  EXPECT_EQ(tester.pumpFrames(10), 10);
  EXPECT_TRUE(tester.hasScheduledFrame());
  EXPECT_NE(framePixels(tester), first);
  auto* state = tester.findState<CircularProgressIndicatorState>();
  // Ten pumped frames must move the state's clock forward by at least 150 ms, showing that elapsed
  // time follows delivered frames.
  EXPECT_GE(state->elapsed(), milliseconds(150));
}

TEST(CircularProgressIndicatorTest, IsAtLeast36SquareInThePrimaryColour) {
  ViewTester tester({.size = {40, 40}});
  ThemeData theme;
  theme.colorScheme.primary = Color(0xFF00FF00);
  tester.pumpWidget(Theme::make(
      {.data = theme, .child = Center::make({.child = CircularProgressIndicator::make()})}));
  const RenderBox* box = tester.findByWidgetType<CircularProgressIndicator>()->renderObject();
  EXPECT_EQ(box->size(), (Size{36, 36}));
  std::set<std::uint32_t> opaque;
  for (std::uint32_t pixel : framePixels(tester)) {
    // The top byte of a pixel is its alpha, so only fully opaque pixels are gathered. Partly
    // transparent pixels are ignored, and every opaque one must equal the primary colour.
    if ((pixel >> 24) == 0xFF) {
      opaque.insert(pixel);
    }
  }
  EXPECT_EQ(opaque, (std::set<std::uint32_t>{0xFF00FF00}));
}

TEST(CircularProgressIndicatorTest, GoneItAsksForNoMoreFrames) {
  ViewTester tester({.size = {40, 40}});
  tester.pumpWidget(Center::make({.child = CircularProgressIndicator::make()}));
  // Replacing the indicator disposes its state, and the two extra frames let any frame already
  // requested run out before the check.
  tester.pumpWidget(SizedBox::make({}));
  tester.pumpFrames(2);
  EXPECT_FALSE(tester.hasScheduledFrame());
}

}  // namespace
}  // namespace toolkit::testing
