/*
 * Attaches widget trees to an EngineView over the headless fixture, whose window is 40 × 30
 * logical at ratio 1.5. Frames must reach the engine at physical size, and metric changes must
 * rebuild with a new ViewConfiguration. Taps and lifecycle states from the engine must reach
 * widgets and observers, and widgets must find the binding's asset source.
 */
#include "toolkit/binding/engine_view.h"

#include <gtest/gtest.h>

#include "tests/support/toolkit/headless_app_fixture.h"
#include "tests/support/toolkit/painters.h"
#include "tests/support/toolkit/probe.h"
#include "toolkit/widgets/custom_paint.h"
#include "toolkit/widgets/default_asset_source.h"
#include "toolkit/widgets/framework/app_lifecycle.h"
#include "toolkit/widgets/gesture_detector.h"
#include "toolkit/widgets/view_scope.h"

namespace toolkit::testing {
namespace {

struct EngineViewTest : HeadlessAppTest {
  void SetUp() override { engine.setWindowMetrics(40, 30, 1.5); }
  // Advancing engine time lets the scheduled frames build and present.
  void runFrames() { engine.advance(milliseconds(50)); }
};

TEST_F(EngineViewTest, PresentsItsFramesToTheEngineAtPhysicalResolution) {
  EngineView view(binding);
  view.attach(CustomPaint::make({.painter = FillPainter::make(Color(kRed), makeCounter())}));
  runFrames();
  ASSERT_NE(engine.lastFrame(), nullptr);
  // 40 × 1.5 = 60 and 30 × 1.5 = 45, so pixel (59, 44) is the frame's last, and the fill reaches
  // the physical edge.
  EXPECT_EQ(engine.lastFrame()->width(), 60);
  EXPECT_EQ(engine.lastFrame()->height(), 45);
  EXPECT_EQ(engine.lastFrame()->pixel(59, 44), kRed);
}

TEST_F(EngineViewTest, FollowsTheWindowsMetrics) {
  EngineView view(binding);
  std::vector<ViewConfiguration> seen;
  view.attach(TestBuilder::make([&seen](BuildContext& context) {
    seen.push_back(ViewScope::of(context));
    return Probe::make({});
  }));
  runFrames();
  engine.setWindowMetrics(300, 300, 2.0);
  runFrames();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (ViewConfiguration{{40, 30}, 1.5}));
  EXPECT_EQ(seen[1], (ViewConfiguration{{300, 300}, 2.0}));
  // 300 × 2.0 gives a 600-pixel-wide frame.
  EXPECT_EQ(engine.lastFrame()->width(), 600);
}

TEST_F(EngineViewTest, TapsAndLifecycleChangesFromTheEngineReachTheViews) {
  EngineView view(binding);
  int taps = 0;
  std::vector<AppLifecycleState> states;
  struct Recorder final : AppLifecycleObserver {
    explicit Recorder(std::vector<AppLifecycleState>& states) : states(states) {}
    void didChangeAppLifecycleState(AppLifecycleState state) override { states.push_back(state); }
    std::vector<AppLifecycleState>& states;
  };
  auto recorder = std::make_shared<Recorder>(states);
  view.attach(GestureDetector::make({.onTap = [&taps] { ++taps; }}));
  runFrames();
  // Lifecycle observers are added on the view's root, and cancelling the subscription at the end
  // detaches the recorder.
  Subscription observing = view.root().lifecycle().addObserver(recorder);
  // A down and an up at the same point count as one tap.
  engine.pointerDown(10, 10);
  engine.pointerUp(10, 10);
  engine.setLifecycleState(PIMLET_LIFECYCLE_PAUSED);
  engine.runUntilIdle();
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(states, (std::vector<AppLifecycleState>{AppLifecycleState::paused}));
  observing.cancel();
}

TEST_F(EngineViewTest, TheViewsLoadFromTheEnginesAssets) {
  EngineView view(binding);
  std::shared_ptr<AssetSource> found;
  view.attach(TestBuilder::make([&found](BuildContext& context) {
    found = DefaultAssetSource::of(context);
    return Probe::make({});
  }));
  runFrames();
  EXPECT_EQ(found.get(), &binding.assets());
  // The source found through the context is the binding's own and is held by a live shared_ptr, so
  // a weak reference to it is not expired.
  EXPECT_FALSE(std::weak_ptr<AssetSource>(found).expired()) << "a load may hold it weakly";
}

}  // namespace
}  // namespace toolkit::testing
