/*
 * Tests how the render view splits painting into layers, using ViewTester to pump widgets into a
 * view of a given size and ratio and to record presented frames. A RepaintBoundary gives its
 * subtree its own layer. A change inside it re-records only that layer, and a change outside it
 * composites it from its cached picture; without a boundary both painters run again. FillPainter
 * counts its paints in a shared counter, which is how the tests measure repainting. Frames are
 * rendered at physical size, pictures keep only their drawn pixels, and a new pixel ratio repaints
 * every layer.
 */
#include "toolkit/rendering/layer.h"

#include <gtest/gtest.h>

#include "tests/support/toolkit/painters.h"
#include "tests/support/toolkit/probe.h"
#include "tests/support/toolkit/view_tester.h"
#include "toolkit/rendering/render_view.h"
#include "toolkit/widgets/custom_paint.h"
#include "toolkit/widgets/framework/value_key.h"
#include "toolkit/widgets/positioned.h"
#include "toolkit/widgets/repaint_boundary.h"
#include "toolkit/widgets/sized_box.h"
#include "toolkit/widgets/stack.h"

namespace toolkit::testing {
namespace {

// A 100 × 100 view: a green background painted in the root layer and, in a layer of its own, a
// 20 × 20 square at (`left`, 10) whose colour the test changes.
struct LayeredSceneFixture : ::testing::Test {
  ViewTester tester{{.size = {100, 100}}};
  // The counters are shared with the painters, so the tests can read how often each one painted.
  std::shared_ptr<int> backgroundPaints = makeCounter();
  std::shared_ptr<int> squarePaints = makeCounter();
  std::shared_ptr<const CustomPainter> background =
      FillPainter::make(Color(kGreen), backgroundPaints);

  // Each call pumps a new tree. The background painter stays the same object unless a test
  // replaces it, while the square gets a new painter every time.
  void show(Color square, double left = 10, bool boundary = true) {
    WidgetRef painted = CustomPaint::make({.painter = FillPainter::make(square, squarePaints)});
    if (boundary) {
      painted = RepaintBoundary::make({.child = painted});
    }
    tester.pumpWidget(Stack::make(
        {.children = {
             Positioned::make({.left = 0,
                               .top = 0,
                               .right = 0,
                               .bottom = 0,
                               .child = CustomPaint::make({.painter = background})}),
             Positioned::make(
                 {.left = left, .top = 10, .width = 20, .height = 20, .child = painted})}}));
  }
};

TEST_F(LayeredSceneFixture, AChangeInsideABoundaryReRendersOnlyItsLayer) {
  show(Color(kRed));
  EXPECT_EQ(*backgroundPaints, 1);
  EXPECT_EQ(*squarePaints, 1);
  EXPECT_EQ(tester.pixelAt({15, 15}), kRed);

  show(Color(kBlue));
  EXPECT_EQ(*backgroundPaints, 1);
  EXPECT_EQ(*squarePaints, 2);
  EXPECT_EQ(tester.pixelAt({15, 15}), kBlue);
  EXPECT_EQ(tester.pixelAt({50, 50}), kGreen);
  // The root layer was recorded once, at the first frame; the second frame re-recorded only the
  // boundary's layer.
  EXPECT_EQ(tester.view().renderView()->layer()->recordings(), 1);
}

TEST_F(LayeredSceneFixture, AChangeOutsideABoundaryCompositesItsLayerFromTheCache) {
  show(Color(kRed));
  // A new background painter repaints the root layer, while the boundary's cached picture is
  // reused, so squarePaints stays at 1.
  background = FillPainter::make(Color(kBlue), backgroundPaints);
  show(Color(kRed));
  EXPECT_EQ(*backgroundPaints, 2);
  EXPECT_EQ(*squarePaints, 1);
  EXPECT_EQ(tester.pixelAt({15, 15}), kRed);
  EXPECT_EQ(tester.pixelAt({50, 50}), kBlue);
}

TEST_F(LayeredSceneFixture, WithoutABoundaryEveryChangeRepaintsEverything) {
  show(Color(kRed), 10, false);
  show(Color(kBlue), 10, false);
  EXPECT_EQ(*backgroundPaints, 2);
  EXPECT_EQ(*squarePaints, 2);
}

TEST_F(LayeredSceneFixture, AMovedBoundaryIsRenderedWhereItNowIs) {
  show(Color(kRed), 10);
  show(Color(kRed), 50);
  // The square's old place shows the background again.
  EXPECT_EQ(tester.pixelAt({15, 15}), kGreen);
  EXPECT_EQ(tester.pixelAt({55, 15}), kRed);
}

TEST_F(LayeredSceneFixture, NothingChangedPresentsNoFrame) {
  show(Color(kRed));
  const int presented = tester.framesPresented();
  // Rebuilding an identical tree changes nothing, so no frame is presented.
  tester.findByWidgetType<Stack>()->markNeedsBuild();
  tester.pump();
  EXPECT_EQ(tester.framesPresented(), presented);
}

TEST(LayerTest, FramesAreRenderedAtPhysicalResolution) {
  // 30 × 20 logical pixels at ratio 1.5 are 45 × 30 device pixels. The square's 10..20 by 4..14
  // becomes 15..30 by 6..21, so (15, 6) and (29, 20) are its first and last pixels.
  ViewTester tester({.size = {30, 20}, .devicePixelRatio = 1.5});
  tester.pumpWidget(Stack::make(
      {.children = {Positioned::make(
           {.left = 10,
            .top = 4,
            .width = 10,
            .height = 10,
            .child =
                CustomPaint::make({.painter = FillPainter::make(Color(kRed), makeCounter())})})}}));
  const Surface* frame = tester.lastFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->width(), 45);
  EXPECT_EQ(frame->height(), 30);
  EXPECT_EQ(frame->pixel(15, 6), kRed);
  EXPECT_EQ(frame->pixel(29, 20), kRed);
  EXPECT_EQ(frame->pixel(14, 6), 0u);
  EXPECT_EQ(frame->pixel(30, 20), 0u);
}

// Pictures are drawn on a frame-sized surface but kept at the size of what was drawn.
TEST(LayerTest, APictureKeepsOnlyThePixelsThatWereDrawn) {
  ViewTester tester({.size = {100, 100}, .devicePixelRatio = 2});
  const auto square = [](double left) {
    return Stack::make({.children = {Positioned::make(
                            {.left = left,
                             .top = 10,
                             .width = 20,
                             .height = 15,
                             .child = CustomPaint::make(
                                 {.painter = FillPainter::make(Color(kRed), makeCounter())})})}});
  };
  tester.pumpWidget(square(10));
  const Layer& layer = *tester.view().renderView()->layer();
  // At ratio 2 the 20 × 15 square is 40 × 30 device pixels of 4 bytes each, 4800 bytes rather than
  // a 200 × 200 frame. It spans device x 20..60 and y 20..50.
  EXPECT_EQ(layer.pictureBytes(), 40u * 30u * 4u);
  EXPECT_EQ(tester.lastFrame()->pixel(20, 20), kRed);
  EXPECT_EQ(tester.lastFrame()->pixel(59, 49), kRed);
  EXPECT_EQ(tester.lastFrame()->pixel(59, 50), 0u);

  // Moving the square to left 60 puts it at device x 120, and its picture stays the same size.
  tester.pumpWidget(square(60));
  EXPECT_EQ(layer.pictureBytes(), 40u * 30u * 4u) << "the memory of the last picture again";
  EXPECT_EQ(tester.lastFrame()->pixel(20, 20), 0u);
  EXPECT_EQ(tester.lastFrame()->pixel(120, 20), kRed);
}

TEST(LayerTest, ANewPixelRatioRendersEveryLayerAgain) {
  ViewTester tester({.size = {20, 20}});
  auto paints = makeCounter();
  tester.pumpWidget(RepaintBoundary::make(
      {.child = CustomPaint::make({.painter = FillPainter::make(Color(kRed), paints)})}));
  // Going from ratio 1 to 2 repaints the boundary's layer even though nothing inside it changed.
  tester.setConfiguration({20, 20}, 2.0);
  tester.pump();
  EXPECT_EQ(*paints, 2);
  EXPECT_EQ(tester.lastFrame()->width(), 40);
  EXPECT_EQ(tester.lastFrame()->pixel(39, 39), kRed);
}

}  // namespace
}  // namespace toolkit::testing
