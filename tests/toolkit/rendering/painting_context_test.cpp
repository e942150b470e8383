/*
 * Checks that a paint which throws leaves nothing of its own in the next recorded frame, and that
 * a box sharing a layer with a failed painter repaints when it changes. Each test pumps widget
 * trees into a 20 × 20 ViewTester and reads back the pixels and the errors the loop caught. The
 * failing painter's shared flag stays set for the first pump and is cleared before the next one,
 * so the second recording can succeed.
 */
#include "toolkit/rendering/painting_context.h"

#include <gtest/gtest.h>

#include "tests/support/toolkit/painters.h"
#include "tests/support/toolkit/view_tester.h"
#include "toolkit/widgets/align.h"
#include "toolkit/widgets/custom_paint.h"
#include "toolkit/widgets/positioned.h"
#include "toolkit/widgets/stack.h"

namespace toolkit::testing {
namespace {

// The failing painter covers the whole view, so any red it drew that survived into the next
// recording would show at (15, 15), outside the 5 × 5 green box.
TEST(PaintingContextTest, WhatAFailedPaintDrewIsClearedByTheNextRecording) {
  ViewTester tester({.size = {20, 20}});
  tester.pumpWidget(CustomPaint::make(
      {.painter = FailingPainter::make(Color(kRed), std::make_shared<bool>(true))}));
  ASSERT_NE(tester.lastFrame(), nullptr);
  // The thrown error must be caught and reported, not escape pumpWidget, and it is reported once.
  EXPECT_EQ(tester.loop().uncaughtErrorMessages(), (std::vector<std::string>{"paint failed"}));

  tester.pumpWidget(Align::make(
      {.alignment = Alignment::topLeft,
       .child = CustomPaint::make(
           {.painter = FillPainter::make(Color(kGreen), makeCounter()), .size = {5, 5}})}));
  EXPECT_EQ(tester.pixelAt({2, 2}), kGreen);
  // 0 means fully transparent: nothing from the failed recording lingers beyond the new green box.
  EXPECT_EQ(tester.pixelAt({15, 15}), 0u);
}

// `left` on the left half, a fill on the right half, in one layer.
WidgetRef paintedBeside(const std::shared_ptr<const CustomPainter>& left, Color right) {
  // The two children split the 20-wide view at x = 10; the fill is sized by its Positioned, so it
  // needs no size of its own.
  return Stack::make(
      {.children = {Positioned::make({.left = 0,
                                      .top = 0,
                                      .width = 10,
                                      .height = 20,
                                      .child = CustomPaint::make({.painter = left})}),
                    Positioned::make({.left = 10,
                                      .top = 0,
                                      .width = 10,
                                      .height = 20,
                                      .child = CustomPaint::make({.painter = FillPainter::make(
                                                                      right, makeCounter())})})}});
}

// The left painter object is kept, so only the right box's new colour can make the shared layer
// repaint; the left half turning red proves the failed painter was painted again with it.
TEST(PaintingContextTest, ABoxAFailedPaintDidNotReachRepaintsWhenItChanges) {
  ViewTester tester({.size = {20, 20}});
  auto failing = std::make_shared<bool>(true);
  const auto left = FailingPainter::make(Color(kRed), failing);
  tester.pumpWidget(paintedBeside(left, Color(kGreen)));
  // Only the first pump fails; the count would grow if the second recording failed too.
  EXPECT_EQ(tester.loop().uncaughtErrorMessages().size(), 1u);

  // The same left painter: only the right box asks for the layer to be painted again.
  *failing = false;
  tester.pumpWidget(paintedBeside(left, Color(kBlue)));
  // Red here needs the layer to have been re-recorded after the flag was cleared; a layer kept
  // from the failed pass would hold no red.
  EXPECT_EQ(tester.pixelAt({5, 5}), kRed);
  EXPECT_EQ(tester.pixelAt({15, 5}), kBlue);
}

}  // namespace
}  // namespace toolkit::testing
