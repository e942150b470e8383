/*
 * Checks what RenderDecoratedBox draws: a fill with an inner border, rounded corners, a soft
 * shadow, and a fully transparent fill. Pixels are read back from ViewTester frames, where 0 is
 * fully transparent. One test also checks that a box repainted without changing reuses its blurred
 * shadow instead of blurring it again.
 */
#include "toolkit/rendering/render_decorated_box.h"

#include <gtest/gtest.h>

#include "tests/support/toolkit/painters.h"
#include "tests/support/toolkit/view_tester.h"
#include "toolkit/widgets/center.h"
#include "toolkit/widgets/custom_paint.h"
#include "toolkit/widgets/decorated_box.h"
#include "toolkit/widgets/sized_box.h"

namespace toolkit::testing {
namespace {

// A 3-wide border drawn inside the box covers x 0 to 2 on the left edge, so x 3 is the first fill
// pixel.
TEST(RenderDecoratedBoxTest, PaintsTheFillWithTheBorderInside) {
  ViewTester tester({.size = {20, 20}});
  tester.pumpWidget(DecoratedBox::make(
      {.decoration = {.color = Color(kRed), .border = BoxBorder{Color(kBlue), 3}}}));
  EXPECT_EQ(tester.pixelAt({0, 0}), kBlue);
  EXPECT_EQ(tester.pixelAt({2, 10}), kBlue);
  EXPECT_EQ(tester.pixelAt({3, 10}), kRed);
  // The far corner falls on the border too, so the border surrounds the fill on every side.
  EXPECT_EQ(tester.pixelAt({19, 19}), kBlue);
}

// With a radius of 8 the curve cuts the corner pixel away, while the middle of the top edge is
// still filled.
TEST(RenderDecoratedBoxTest, RoundedCornersLeaveTheCornerPixelsClear) {
  ViewTester tester({.size = {20, 20}});
  tester.pumpWidget(DecoratedBox::make({.decoration = {.color = Color(kRed), .borderRadius = 8}}));
  EXPECT_EQ(tester.pixelAt({0, 0}), 0u);
  EXPECT_EQ(tester.pixelAt({10, 0}), kRed);
}

TEST(RenderDecoratedBoxTest, ASoftShadowFallsOutsideTheBox) {
  ViewTester tester({.size = {40, 40}});
  // The 20 × 20 box is centred in the 40 × 40 view, so it spans 10 to 30 on each axis.
  tester.pumpWidget(Center::make(
      {.child = SizedBox::make(
           {.width = 20,
            .height = 20,
            .child = DecoratedBox::make(
                {.decoration = {.color = Color(kRed),
                                .boxShadow = {BoxShadow{Color(0x80000000), {0, 4}, 6, 0}}}})})}));
  EXPECT_EQ(tester.pixelAt({20, 20}), kRed);
  // y 31 lies just below the box's bottom edge at 30, inside the shadow shifted down and blurred.
  const std::uint32_t below = tester.pixelAt({20, 31});
  EXPECT_GT(below >> 24, 0u);
  // Blurring softens the half-alpha black, so the pixel is partly covered: more than 0 and less
  // than 0x80.
  EXPECT_LT(below >> 24, 0x80u);
  EXPECT_EQ(tester.pixelAt({0, 0}), 0u);
}

TEST(RenderDecoratedBoxTest, RepaintingAnUnchangedBoxBlursItsShadowOnce) {
  // A 1.5 device pixel ratio makes the shadow's device size fractional, which the cache must still
  // reuse.
  ViewTester tester({.size = {40, 40}, .devicePixelRatio = 1.5});
  const auto paints = makeCounter();
  // Only the inner fill colour differs between pumps, so the decoration itself stays unchanged.
  const auto boxWith = [&](Color inner) {
    return Center::make(
        {.child = SizedBox::make(
             {.width = 20,
              .height = 20,
              .child = DecoratedBox::make(
                  {.decoration = {.color = Color(kRed),
                                  .boxShadow = {BoxShadow{Color(0x80000000), {0, 4}, 6, 0}}},
                   .child = CustomPaint::make(
                       {.painter = FillPainter::make(inner, paints), .size = {4, 4}})})})});
  };
  tester.pumpWidget(boxWith(Color(kGreen)));
  const std::uint32_t shadowPixel = tester.pixelAt({20, 31});
  tester.pumpWidget(boxWith(Color(kBlue)));
  // Guards the cache check below: if the layer were not recorded again, one rasterization would
  // prove nothing.
  ASSERT_EQ(*paints, 2) << "the box's layer was recorded again";
  // The 4 × 4 child sits at the box's top-left corner, (10, 10), so (11, 11) shows its new colour.
  EXPECT_EQ(tester.pixelAt({11, 11}), kBlue);
  EXPECT_EQ(tester.pixelAt({20, 31}), shadowPixel);
  const auto* box = tester.findRenderBox<RenderDecoratedBox>();
  ASSERT_EQ(box->shadowCaches().size(), 1u);
  // One shadow and one blur across both recordings: the second paint reused the cached shadow.
  EXPECT_EQ(box->shadowCaches()[0].rasterizations(), 1);
}

TEST(RenderDecoratedBoxTest, ATransparentFillDrawsNothing) {
  ViewTester tester({.size = {10, 10}});
  // Alpha is 0 even though the colour channels are all set, so no pixel may be touched.
  tester.pumpWidget(DecoratedBox::make({.decoration = {.color = Color(0x00FFFFFF)}}));
  for (std::uint32_t pixel : tester.lastFrame()->pixels()) {
    ASSERT_EQ(pixel, 0u);
  }
}

}  // namespace
}  // namespace toolkit::testing
