/*
 * Checks the root that hosts a widget tree in a view, driven through ViewTester. The root passes
 * the view's configuration and asset source down to descendants. Failures in tap handlers and
 * painters are reported as the loop's uncaught errors without stopping later taps or other repaint
 * boundaries. Frames are asked for only when something is dirty. A widget attached during a build
 * is shown in a later frame.
 */
#include "toolkit/widgets/hosting/view_root.h"

#include <gtest/gtest.h>

#include "tests/support/toolkit/fake_asset_source.h"
#include "tests/support/toolkit/painters.h"
#include "tests/support/toolkit/probe.h"
#include "tests/support/toolkit/view_tester.h"
#include "toolkit/foundation/errors.h"
#include "toolkit/rendering/layer.h"
#include "toolkit/rendering/render_view.h"
#include "toolkit/widgets/custom_paint.h"
#include "toolkit/widgets/default_asset_source.h"
#include "toolkit/widgets/framework/build_failure.h"
#include "toolkit/widgets/gesture_detector.h"
#include "toolkit/widgets/positioned.h"
#include "toolkit/widgets/repaint_boundary.h"
#include "toolkit/widgets/stack.h"
#include "toolkit/widgets/view_scope.h"

namespace toolkit::testing {
namespace {

TEST(ViewRootTest, TheViewsSeeTheConfigurationAndItsChanges) {
  ViewTester tester({.size = {300, 300}, .devicePixelRatio = 1.0});
  std::vector<ViewConfiguration> seen;
  tester.pumpWidget(TestBuilder::make([&seen](BuildContext& context) {
    seen.push_back(ViewScope::of(context));
    return Probe::make({});
  }));
  // 200×100 logical pixels at ratio 2.0 give a 400×200 frame, while the render view keeps the
  // logical size.
  tester.setConfiguration({200, 100}, 2.0);
  tester.pump();
  // Two entries: one from the first build and one from the rebuild caused by the configuration
  // change.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], (ViewConfiguration{{200, 100}, 2.0}));
  EXPECT_EQ(tester.view().renderView()->size(), (Size{200, 100}));
  EXPECT_EQ(tester.lastFrame()->width(), 400);
  EXPECT_EQ(tester.lastFrame()->height(), 200);
}

TEST(ViewRootTest, TheViewsLoadFromTheViewsAssetSource) {
  auto assets = std::make_shared<FakeAssetSource>();
  ViewTester tester({.assets = assets});
  std::shared_ptr<AssetSource> found;
  tester.pumpWidget(TestBuilder::make([&found](BuildContext& context) {
    found = DefaultAssetSource::of(context);
    return Probe::make({});
  }));
  EXPECT_EQ(found, assets);
}

TEST(ViewRootTest, WithoutAnAssetSourceTheLookupFails) {
  ViewTester tester;
  tester.pumpWidget(TestBuilder::make([](BuildContext& context) {
    // No asset source was given to the tester, so the lookup throws and the failure is logged as
    // "Bad state: ...".
    DefaultAssetSource::of(context);
    return Probe::make({});
  }));
  EXPECT_EQ(tester.logLines().back(),
            std::string(kBuildFailurePrefix) + "Bad state: No asset source above this view");
}

TEST(ViewRootTest, AFailingTapHandlerIsReportedAndTheNextTapStillArrives) {
  ViewTester tester;
  int taps = 0;
  tester.pumpWidget(GestureDetector::make({.onTap = [&taps] {
    // Only the first tap throws; the second still arrives, leaving two taps and one reported
    // error.
    if (++taps == 1) {
      throw StateError("tap failed");
    }
  }}));
  tester.tap({10, 10});
  tester.tap({10, 10});
  EXPECT_EQ(taps, 2);
  EXPECT_EQ(tester.loop().uncaughtErrorMessages(), (std::vector<std::string>{"tap failed"}));
}

TEST(ViewRootTest, FramesComeOnlyWhileSomethingChanged) {
  ViewTester tester;
  tester.pumpWidget(Probe::make({}));
  EXPECT_FALSE(tester.hasScheduledFrame());
  const int frames = tester.loop().framesDelivered();
  // A whole second of pumping with nothing dirty must deliver no frame.
  tester.pump(seconds(1));
  EXPECT_EQ(tester.loop().framesDelivered(), frames);
}

// Two repaint boundaries side by side, 10 × 10 each: the left one painted by `left`, the right
// one filled with `right`.
WidgetRef twoBoundaries(std::shared_ptr<const CustomPainter> left, Color right) {
  // Each side gets its own RepaintBoundary, so one side can repaint or fail without the other.
  auto boundary = [](double x, std::shared_ptr<const CustomPainter> painter) {
    return Positioned::make(
        {.left = x,
         .top = 0,
         .width = 10,
         .height = 10,
         .child = RepaintBoundary::make({.child = CustomPaint::make({.painter = painter})})});
  };
  return Stack::make({.children = {boundary(0, std::move(left)),
                                   boundary(10, FillPainter::make(right, makeCounter()))}});
}

TEST(ViewRootTest, AFailingPainterLeavesTheOtherBoundariesPainted) {
  ViewTester tester({.size = {20, 10}});
  // The flag is shared with each FailingPainter built below, so clearing it makes later painters
  // succeed.
  auto failing = std::make_shared<bool>(true);
  tester.pumpWidget(twoBoundaries(FailingPainter::make(Color(kRed), failing), Color(kGreen)));
  ASSERT_NE(tester.lastFrame(), nullptr);
  // The left boundary failed, yet the right half at (15,5) is painted green.
  EXPECT_EQ(tester.pixelAt({15, 5}), kGreen);

  // Both boundaries repaint on their own; the left one fails again.
  tester.pumpWidget(twoBoundaries(FailingPainter::make(Color(kRed), failing), Color(kBlue)));
  EXPECT_EQ(tester.pixelAt({15, 5}), kBlue);
  // The root layer was recorded only once, so the change repainted the two boundaries without
  // recording the root again.
  EXPECT_EQ(tester.view().renderView()->layer()->recordings(), 1);
  EXPECT_EQ(tester.loop().uncaughtErrorMessages(),
            (std::vector<std::string>{"paint failed", "paint failed"}));

  *failing = false;
  // With the flag cleared, the left half paints green and no third error is reported.
  tester.pumpWidget(twoBoundaries(FailingPainter::make(Color(kGreen), failing), Color(kBlue)));
  EXPECT_EQ(tester.pixelAt({5, 5}), kGreen);
  EXPECT_EQ(tester.loop().uncaughtErrorMessages().size(), 2u);
}

TEST(ViewRootTest, AnAppAttachedWhileAFrameIsBuiltIsShownInTheNextFrame) {
  ViewTester tester;
  const WidgetRef red =
      CustomPaint::make({.painter = FillPainter::make(Color(kRed), makeCounter())});
  bool attached = false;
  tester.pumpWidget(TestBuilder::make([&](BuildContext&) {
    // Attaches only on the first build, so the call made during the build is not repeated on later
    // builds.
    if (!attached) {
      attached = true;
      tester.view().attach(red);
    }
    return Probe::make({});
  }));
  // After a few frames, the red painter attached mid-build has replaced the view's content at
  // (10,10).
  tester.pumpFrames(3);
  EXPECT_EQ(tester.pixelAt({10, 10}), kRed);
}

}  // namespace
}  // namespace toolkit::testing
