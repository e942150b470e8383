#include "toolkit/widgets/stack.h"

#include <gtest/gtest.h>

#include "tests/support/toolkit/painters.h"
#include "tests/support/toolkit/probe.h"
#include "tests/support/toolkit/view_tester.h"
#include "toolkit/widgets/align.h"
#include "toolkit/widgets/custom_paint.h"
#include "toolkit/widgets/positioned.h"
#include "toolkit/widgets/repaint_boundary.h"
#include "toolkit/widgets/sized_box.h"

namespace toolkit::testing {
namespace {

// A 40 × 40 stack at the top left of a 100 × 100 view with a red square at x 50 to 70.
WidgetRef squareBesideStack(Clip clip) {
  return Align::make(
      {.alignment = Alignment::topLeft,
       .child = SizedBox::make(
           {.width = 40,
            .height = 40,
            .child = Stack::make(
                {.clip = clip,
                 .children = {Positioned::make(
                     {.left = 50,
                      .top = 10,
                      .width = 20,
                      .height = 20,
                      .child = CustomPaint::make(
                          {.painter = FillPainter::make(Color(kRed), makeCounter())})})}})})});
}

TEST(StackTest, AnUnclippedStackLetsChildrenPaintOutsideIt) {
  ViewTester tester({.size = {100, 100}});
  tester.pumpWidget(squareBesideStack(Clip::none));
  EXPECT_EQ(tester.pixelAt({60, 20}), kRed);
}

TEST(StackTest, AClippingStackCutsOffWhatLiesOutsideIt) {
  ViewTester tester({.size = {100, 100}});
  tester.pumpWidget(squareBesideStack(Clip::hardEdge));
  EXPECT_EQ(tester.pixelAt({60, 20}), 0u);
}

// A child that rebuilds itself into another kind of render object (a plain box, then a layer of its
// own) must end up in the stack: the stack gathers its render children while the new one attaches.
TEST(StackTest, AChildThatRebuildsIntoAnotherRenderObjectStillPaints) {
  ViewTester tester({.size = {100, 100}});
  bool layered = false;
  auto child =
      Probe::make({.name = "child", .builder = [&](BuildContext&) -> WidgetRef {
                     auto square = CustomPaint::make(
                         {.painter = FillPainter::make(Color(kRed), makeCounter())});
                     if (!layered) {
                       return SizedBox::make({.width = 20, .height = 20});
                     }
                     return RepaintBoundary::make(
                         {.child = SizedBox::make({.width = 100, .height = 100, .child = square})});
                   }});
  tester.pumpWidget(Stack::make({.children = {child}}));
  EXPECT_EQ(tester.pixelAt({50, 50}), 0u);
  layered = true;
  tester.findState<ProbeState>()->setState();
  tester.pump();
  EXPECT_EQ(tester.pixelAt({50, 50}), kRed);
}

}  // namespace
}  // namespace toolkit::testing
