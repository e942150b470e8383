/*
 * Widget tests for MopiWidget. The sprite sheet loads through an asset source while a progress
 * indicator shows, and a failed load shows "Failed to load" with the character's name instead.
 * Held sources keep reads unanswered until releaseAll, so tests can change or remove the view
 * mid-load. Once loaded, the state's flow controller runs the given graph; a new graph object
 * restarts it and the same object does not, and new speeds are taken in place. Lifecycle changes
 * pause and resume playback, and the drawing tests check layered frames and the hit outline.
 */
#include "app/views/characters/mopi_widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/core/animations/flow_actions.h"
#include "app/views/characters/fusto_widget.h"
#include "app/views/characters/mopi_character_builder.h"
#include "app/views/characters/mopi_painter.h"
#include "app/views/characters/mopi_widget_state.h"
#include "app/views/characters/oblin_widget.h"
#include "app/views/characters/rimola_widget.h"
#include "tests/support/app/character_view_fixture.h"
#include "tests/support/app/character_view_test_access.h"
#include "tests/support/app/scripted_action.h"
#include "tests/support/toolkit/fake_asset_source.h"
#include "tests/support/toolkit/held_asset_source.h"
#include "tests/support/toolkit/png_fixture.h"
#include "toolkit/painting/surface_comparison.h"
#include "toolkit/rendering/render_constrained_box.h"
#include "toolkit/rendering/render_custom_paint.h"
#include "toolkit/widgets/app.h"
#include "toolkit/widgets/center.h"
#include "toolkit/widgets/circular_progress_indicator.h"
#include "toolkit/widgets/custom_paint.h"
#include "toolkit/widgets/sized_box.h"
#include "toolkit/widgets/text.h"

namespace app {
namespace {

using testing::CharacterViewTestAccess;

using testing::CharacterViewTest;
using testing::machine;
using toolkit::milliseconds;

// A one-state graph that loops `clip` forever, the simplest flow a view can run.
FlowMachineRef looping(const std::string& clip) {
  return machine(clip, {{clip, StateDef{std::make_shared<PlayLoop>(clip)}}});
}

// A Rimola view with the given graph; speed and outline are the only other settings these tests
// vary.
toolkit::WidgetRef rimola(FlowMachineRef flow, double speed = 1.0, bool outline = false) {
  return MopiWidget::make({.spec = CharacterViewTestAccess::spec<RimolaWidget>(),
                           .name = "Rimola",
                           .showHitRegion = outline,
                           .speed = speed,
                           .flow = std::move(flow)});
}

TEST(MopiWidgetLoading, ShowsAProgressIndicatorWhileLoadingThenAnimatesTheFlow) {
  auto held = std::make_shared<toolkit::testing::HeldAssetSource>(testing::generatedAssets());
  toolkit::testing::ViewTester tester(
      {.size = {300, 300}, .assets = held, .fonts = testing::shippedFonts()});
  tester.pumpWidget(toolkit::Center::make(
      {.child = MopiWidget::make({.spec = CharacterViewTestAccess::spec<RimolaWidget>(),
                                  .name = "Rimola",
                                  .height = 180,
                                  .flow = looping("default")})}));
  // The image read is still held, so after 100 ms the view is still loading and shows the
  // indicator.
  tester.pump(milliseconds(100));
  auto* state = tester.findState<MopiWidgetState>();
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->loading());
  EXPECT_NE(tester.findByWidgetType<toolkit::CircularProgressIndicator>(), nullptr);
  const toolkit::Rect box = toolkit::testing::ViewTester::globalRectOf(
      *tester.findRenderBox<toolkit::RenderConstrainedBox>());
  EXPECT_EQ(box.width(), 140);
  EXPECT_EQ(box.height(), 180) << "the indicator's box is 140 × the view's height";

  // Answering the held reads lets the load finish; two frames later the view must be ready, with
  // no error.
  held->releaseAll();
  tester.pump(milliseconds(16));
  tester.pump(milliseconds(16));
  ASSERT_FALSE(state->loading());
  ASSERT_FALSE(state->loadError());
  const auto& lines = tester.logLines();
  const std::vector<std::string> expected = {"MopiWidget: Controller loaded, setting speed to 1.0",
                                             "MopiWidget: Starting flow machine",
                                             "MopiWidget: Ready!"};
  // std::search looks for the three lines as one unbroken run, so other lines may come before or
  // after them but not between them.
  EXPECT_NE(std::search(lines.begin(), lines.end(), expected.begin(), expected.end()), lines.end())
      << "the load's lines, in order";
  EXPECT_EQ(tester.findByWidgetType<toolkit::CircularProgressIndicator>(), nullptr);

  // Remembered so that, after 400 ms, both the frame index and the drawn picture can be shown to
  // have changed.
  const int firstFrame = state->controller()->currentFrameIndex();
  const toolkit::Surface firstPicture = toolkit::Surface::fromImage(*tester.lastFrame()->toImage());
  tester.pump(milliseconds(400));
  tester.pump();
  EXPECT_NE(state->controller()->currentFrameIndex(), firstFrame)
      << "\"default\" moves on after 9 ticks";
  EXPECT_FALSE(toolkit::compareSurfaces(*tester.lastFrame(), firstPicture, 0).matches())
      << "the new frame is drawn";
}

// The view is replaced by an empty box while its read is held. Once the read is answered, its load
// must write nothing and leave no frame scheduled.
TEST(MopiWidgetLoading, AViewRemovedBeforeItsLoadEndsWritesNoLoadLine) {
  auto held = std::make_shared<toolkit::testing::HeldAssetSource>(testing::generatedAssets());
  toolkit::testing::ViewTester tester(
      {.size = {140, 210}, .assets = held, .fonts = testing::shippedFonts()});
  tester.pumpWidget(rimola(looping("default")));
  tester.pump(milliseconds(16));
  tester.pumpWidget(toolkit::SizedBox::make({}));
  held->releaseAll();
  for (int i = 0; i < 10; ++i) {
    tester.pump(milliseconds(16));
  }
  for (const auto& line : tester.logLines()) {
    EXPECT_EQ(line.find("MopiWidget: "), std::string::npos) << "no line of the load: " << line;
  }
  EXPECT_FALSE(tester.hasScheduledFrame()) << "no ticker of the gone view asks for frames";
}

// The read under way belongs to the asset source; the load must not keep the source, and with it
// the load's own frames, alive once the view and the source are gone.
TEST(MopiWidgetLoading, AViewGoneWhileItsReadIsUnansweredLeavesNothingBehind) {
  auto held = std::make_shared<toolkit::testing::HeldAssetSource>(testing::generatedAssets());
  // Watches the source without owning it, so its expiry shows that no other owner remained.
  const std::weak_ptr<toolkit::AssetSource> source = held;
  {
    toolkit::testing::ViewTester tester(
        {.size = {140, 210}, .assets = held, .fonts = testing::shippedFonts()});
    tester.pumpWidget(rimola(looping("default")));
    tester.pump(milliseconds(16));
    // One read is outstanding when the tester, and the view with it, is destroyed at the end of
    // this block.
    ASSERT_EQ(held->pendingReads(), 1u);
  }
  // Dropping the test's own reference must then free the source and everything its pending read
  // held.
  held.reset();
  EXPECT_TRUE(source.expired());
}

TEST(MopiWidgetLoad, ASheetThatCannotBeLoadedShowsTheFailureTextAndNeverPlays) {
  // A fake source with nothing added, so the read of missing.png fails.
  auto assets = std::make_shared<toolkit::testing::FakeAssetSource>();
  toolkit::testing::ViewTester tester(
      {.size = {140, 210}, .assets = assets, .fonts = testing::shippedFonts()});
  tester.pumpWidget(MopiWidget::make(
      {.spec = std::make_shared<const MopiSpec>("missing.png", "missing.json",
                                                CharacterViewTestAccess::clips<RimolaWidget>()),
       .name = "Rimola",
       .flow = looping("default")}));
  tester.pump(milliseconds(50));
  auto* state = tester.findState<MopiWidgetState>();
  ASSERT_FALSE(state->loading());
  ASSERT_TRUE(state->loadError());
  EXPECT_EQ(state->controller(), nullptr);
  EXPECT_EQ(state->flowController(), nullptr);
  auto* text = tester.findByWidgetType<toolkit::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(static_cast<const toolkit::Text&>(text->widget()).text(), "Failed to load Rimola");
  EXPECT_EQ(static_cast<const toolkit::Text&>(text->widget()).style().color,
            toolkit::Color(0xFFB00020))
      << "the theme's error colour";
}

TEST(MopiWidgetLoad, ASheetWithFewerFramesThanItsClipsShowFailsItsLoad) {
  auto assets = std::make_shared<toolkit::testing::FakeAssetSource>();
  // The sheet is cut into two 2 × 2 frames, far fewer than the 169 that Rimola's clips need
  // according to the expected message.
  assets->add("small.png", toolkit::testing::makeTestPng(4, 2));
  assets->addText("small.json", R"({"sprites": [{"x": 0, "y": 0, "width": 2, "height": 2},
                                                 {"x": 2, "y": 0, "width": 2, "height": 2}]})");
  toolkit::testing::ViewTester tester(
      {.size = {140, 210}, .assets = assets, .fonts = testing::shippedFonts()});
  tester.pumpWidget(MopiWidget::make(
      {.spec = std::make_shared<const MopiSpec>("small.png", "small.json",
                                                CharacterViewTestAccess::clips<RimolaWidget>()),
       .name = "Rimola",
       .flow = looping("default")}));
  tester.pump(milliseconds(50));
  auto* state = tester.findState<MopiWidgetState>();
  ASSERT_TRUE(state->loadError());
  EXPECT_EQ(toolkit::errorMessage(state->loadError()),
            "Sprite sheet small.png holds 2 frames; its clips need 169");
  EXPECT_EQ(state->controller(), nullptr);
  auto* text = tester.findByWidgetType<toolkit::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(static_cast<const toolkit::Text&>(text->widget()).text(), "Failed to load Rimola");
  // No controller-loaded line may appear, since the failed load never makes a controller.
  for (const auto& line : tester.logLines()) {
    EXPECT_EQ(line.find("MopiWidget: Controller loaded"), std::string::npos) << line;
  }
}

// A tiny file can declare an image of gigabytes; the sheet is refused from its header, and the
// character shows its failure text as for any sheet that cannot be decoded.
TEST(MopiWidgetLoad, ASheetOfTooManyPixelsShowsTheFailureTextOfEachCharacter) {
  // Each character is built from its type alone through buildMopiCharacterWidget, so its own
  // spec's paths are where the oversized image is placed.
  struct Case {
    MopiCharacterType type;
    const MopiSpecRef& spec;
    const char* text;
  };
  const Case cases[] = {
      {MopiCharacterType::rimola, testing::CharacterViewTestAccess::spec<RimolaWidget>(),
       "Failed to load Rimola"},
      {MopiCharacterType::oblin, testing::CharacterViewTestAccess::spec<OblinWidget>(),
       "Failed to load Oblin"},
      {MopiCharacterType::fusto, testing::CharacterViewTestAccess::spec<FustoWidget>(),
       "Failed to load Fusto"}};
  for (const Case& c : cases) {
    auto assets = std::make_shared<toolkit::testing::FakeAssetSource>();
    // A 23000 × 23000 header stands for 529,000,000 pixels, far above the 4,194,304 limit named in
    // the expected message.
    assets->add(c.spec->imagePath(), toolkit::testing::makeZeroPng(
                                         {.width = 23000, .height = 23000, .colourType = 0}, 1024));
    assets->addText(c.spec->jsonPath(),
                    R"({"sprites": [{"x": 0, "y": 0, "width": 1, "height": 1}]})");
    toolkit::testing::ViewTester tester(
        {.size = {140, 210}, .assets = assets, .fonts = testing::shippedFonts()});
    tester.pumpWidget(buildMopiCharacterWidget({.characterType = c.type}));
    tester.pump(milliseconds(50));
    auto* state = tester.findState<MopiWidgetState>();
    ASSERT_NE(state, nullptr) << c.text;
    ASSERT_TRUE(state->loadError()) << c.text;
    EXPECT_EQ(toolkit::errorMessage(state->loadError()),
              "An image of 23000 x 23000 pixels is more than the 4194304 pixels an image may have")
        << c.text;
    EXPECT_EQ(state->controller(), nullptr) << c.text;
    auto* text = tester.findByWidgetType<toolkit::Text>();
    ASSERT_NE(text, nullptr) << c.text;
    EXPECT_EQ(static_cast<const toolkit::Text&>(text->widget()).text(), c.text);
    // Only the image was read: its size is refused before the JSON frame table is asked for.
    EXPECT_EQ(assets->reads(), std::vector<std::string>{c.spec->imagePath()})
        << "the frame table is never read";
  }
}

// A new graph and speed 2.0 arrive while the read is held; the load that ends afterwards uses them
// rather than the ones the view began with.
TEST(MopiWidgetLoading, ChangesDuringTheLoadAreTakenWhenItEnds) {
  auto held = std::make_shared<toolkit::testing::HeldAssetSource>(testing::generatedAssets());
  toolkit::testing::ViewTester tester(
      {.size = {140, 210}, .assets = held, .fonts = testing::shippedFonts()});
  tester.pumpWidget(rimola(looping("default")));
  tester.pump(milliseconds(16));
  auto later = looping("happy");
  tester.pumpWidget(rimola(later, 2.0));
  held->releaseAll();
  tester.pump(milliseconds(16));
  tester.pump(milliseconds(16));
  auto* state = tester.findState<MopiWidgetState>();
  ASSERT_FALSE(state->loading());
  const auto& lines = tester.logLines();
  EXPECT_NE(
      std::find(lines.begin(), lines.end(), "MopiWidget: Controller loaded, setting speed to 2.0"),
      lines.end());
  // The view runs `later` from its first state, and the animator uses the speed from the second
  // widget.
  EXPECT_EQ(state->flow(), later);
  EXPECT_EQ(state->flowController()->currentState(), "happy");
  EXPECT_EQ(state->controller()->animator().options().speed, 2.0);
}

// With no graph the view plays its initial clip "default" directly, with no flow controller, at
// the widget's speed and with the playOutro exit policy.
TEST_F(CharacterViewTest, WithoutAGraphTheViewPlaysItsInitialClip) {
  tester.pumpWidget(rimola(nullptr, 2.0));
  pumpUntilLoaded();
  EXPECT_TRUE(logged("MopiWidget: Playing clip: default"));
  EXPECT_EQ(baseState()->flowController(), nullptr);
  const SpriteAnimator& animator = baseState()->controller()->animator();
  EXPECT_EQ(animator.clipName(), "default");
  EXPECT_EQ(animator.options().speed, 2.0);
  EXPECT_EQ(animator.options().exitPolicy, ExitPolicy::playOutro);
}

// Hands over to `after` once "default" has looped once, as the reaction families do.
FlowMachineRef switchingTo(FlowMachineRef after) {
  return machine("default",
                 {{"default", StateDef{std::make_shared<PlayOneLoop>("default"), "switch"}},
                  {"switch", StateDef{std::make_shared<RequestFlow>([after] { return after; })}}});
}

// "happy" once, then "sad" for good.
FlowMachineRef happyThenSad() {
  return machine("happy", {{"happy", StateDef{std::make_shared<PlayOneLoop>("happy"), "sad"}},
                           {"sad", StateDef{std::make_shared<PlayLoop>("sad")}}});
}

// The first graph hands over to `after` within 800 ms, so the state's flow is already `after`
// while the widget still carries `first`.
TEST_F(CharacterViewTest, TheIdenticalGraphDoesNotRestartTheFlowANewGraphDoes) {
  auto after = happyThenSad();
  auto first = switchingTo(after);
  tester.pumpWidget(rimola(first));
  pumpUntilLoaded();
  tester.pump(milliseconds(800));
  ASSERT_EQ(baseState()->flow(), after) << "the running graph switched itself";
  const FlowControllerRef running = baseState()->flowController();
  EXPECT_EQ(running->machine(), after);

  // The widget again carries the same `first` object, so the controller is kept even though it now
  // runs `after`.
  tester.pumpWidget(rimola(first, 1.0));
  EXPECT_EQ(baseState()->flowController(), running) << "the same graph object keeps the flow";
  EXPECT_EQ(baseState()->flow(), after);
  tester.pump(milliseconds(800));
  EXPECT_EQ(running->currentState(), "sad") << "the switched-to flow goes on";

  // A different graph object makes a new controller and stops the old one, whose current state
  // becomes empty.
  auto second = looping("angry");
  tester.pumpWidget(rimola(second));
  EXPECT_NE(baseState()->flowController(), running);
  EXPECT_EQ(baseState()->flow(), second);
  EXPECT_EQ(baseState()->flowController()->currentState(), "angry");
  EXPECT_FALSE(running->currentState().has_value()) << "the old flow was stopped";
}

// The initial state itself hands over, so the controller ends up running `after`, which plays
// happy once and then settles on sad.
TEST_F(CharacterViewTest, AGraphThatHandsOverAsItStartsRunsTheGraphItHandsOverTo) {
  auto after = happyThenSad();
  tester.pumpWidget(rimola(machine(
      "switch", {{"switch", StateDef{std::make_shared<RequestFlow>([after] { return after; })}}})));
  pumpUntilLoaded();
  ASSERT_NE(baseState()->flowController(), nullptr);
  EXPECT_EQ(baseState()->flowController()->machine(), after);
  tester.pump(milliseconds(800));
  EXPECT_EQ(baseState()->flowController()->currentState(), "sad");
}

// Passing the same graph object with speed 2.0 updates the running animator and the flow
// controller in place.
TEST_F(CharacterViewTest, ANewSpeedReachesTheRunningClipAndTheFlow) {
  tester.pumpWidget(rimola(looping("default")));
  pumpUntilLoaded();
  tester.pumpWidget(rimola(baseState()->flow(), 2.0));
  EXPECT_EQ(baseState()->controller()->animator().options().speed, 2.0);
  EXPECT_EQ(baseState()->flowController()->speed(), 2.0);
}

// While paused, the animator's sequence index stays still for 3 s. Resuming picks up at the frame
// shown when the pause began, and only later pumps move it on.
TEST_F(CharacterViewTest, PausingKeepsTheFrameAndResumingContinuesFromIt) {
  tester.pumpWidget(rimola(looping("default")));
  pumpUntilLoaded();
  tester.pump(milliseconds(200));
  tester.setLifecycleState(toolkit::AppLifecycleState::paused);
  tester.pump();
  EXPECT_TRUE(logged("🎬 MopiWidget: lifecycle paused (app backgrounded)"));
  EXPECT_TRUE(logged("🎬 MopiWidget: PAUSING (manuallyPaused=false, routeActive=false)"));
  // Recorded while paused; the check after resuming shows that playback starts from this frame
  // rather than catching up on the 3 s.
  const int pausedAt = baseState()->controller()->currentFrameIndex();
  const int sequence = baseState()->controller()->animator().currentSequenceIndex();
  tester.pump(toolkit::seconds(3));
  EXPECT_EQ(baseState()->controller()->animator().currentSequenceIndex(), sequence);

  tester.setLifecycleState(toolkit::AppLifecycleState::resumed);
  tester.pump();
  EXPECT_TRUE(logged("🎬 MopiWidget: lifecycle resumed (app foregrounded)"));
  EXPECT_TRUE(logged("🎬 MopiWidget: RESUMING (manuallyPaused=false, routeActive=true)"));
  EXPECT_EQ(baseState()->controller()->currentFrameIndex(), pausedAt) << "no jump after the pause";
  tester.pump(milliseconds(400));
  EXPECT_NE(baseState()->controller()->animator().currentSequenceIndex(), sequence);
}

// These three states neither log nor pause: after each one both the route and the controller stay
// active.
TEST_F(CharacterViewTest, InactiveHiddenAndDetachedChangeNothing) {
  tester.pumpWidget(rimola(looping("default")));
  pumpUntilLoaded();
  for (auto state : {toolkit::AppLifecycleState::inactive, toolkit::AppLifecycleState::hidden,
                     toolkit::AppLifecycleState::detached}) {
    // Log size before the change, so any line the change writes shows up as growth.
    const auto before = tester.logLines().size();
    tester.setLifecycleState(state);
    tester.pump();
    EXPECT_EQ(tester.logLines().size(), before);
    EXPECT_TRUE(baseState()->routeActive());
    EXPECT_TRUE(baseState()->controller()->isActive());
  }
}

TEST_F(CharacterViewTest, AGraphArrivingWhilePausedStartsWhenTheApplicationResumes) {
  tester.pumpWidget(rimola(looping("default")));
  pumpUntilLoaded();
  tester.setLifecycleState(toolkit::AppLifecycleState::paused);
  tester.pump();
  // Inactive brings frames back but not playback: the view still counts as in the background.
  tester.setLifecycleState(toolkit::AppLifecycleState::inactive);
  tester.pump();
  auto later = looping("happy");
  // A graph that arrives in the background is not started: the view logs that playback is deferred
  // and has no flow controller.
  tester.pumpWidget(rimola(later));
  EXPECT_TRUE(logged("MopiWidget: Route not active; deferring playback."));
  EXPECT_EQ(baseState()->flowController(), nullptr);
  // On resume the deferred graph starts in its first state.
  tester.setLifecycleState(toolkit::AppLifecycleState::resumed);
  tester.pump();
  ASSERT_NE(baseState()->flowController(), nullptr);
  EXPECT_EQ(baseState()->flowController()->currentState(), "happy");
}

// eating_layer_1 is a layered clip: the view puts two MopiPainter custom paints in the same full
// 140 × 210 box, each drawing its own frame of the atlas.
TEST_F(CharacterViewTest, ALayeredClipDrawsBothFramesInOneBoxTheSecondOverTheFirst) {
  tester.pumpWidget(rimola(looping("eating_layer_1"), 1.0, true));
  pumpUntilLoaded();
  tester.pump();
  int custom = 0;
  std::vector<toolkit::Rect> sources;
  std::vector<bool> outlines;
  for (toolkit::Element* element : tester.elements()) {
    if (const auto* paint = dynamic_cast<const toolkit::CustomPaint*>(&element->widget())) {
      const auto* painter = dynamic_cast<const MopiPainter*>(paint->painter().get());
      ASSERT_NE(painter, nullptr);
      ++custom;
      sources.push_back(painter->sourceRect);
      outlines.push_back(painter->showHitRegion);
    }
  }
  // Exactly two custom paints, one per layer; any other count fails here, before the boxes are
  // compared.
  ASSERT_EQ(custom, 2);
  std::vector<toolkit::Rect> boxes;
  for (toolkit::Element* element : tester.elements()) {
    if (dynamic_cast<const toolkit::CustomPaint*>(&element->widget()) != nullptr) {
      boxes.push_back(toolkit::testing::ViewTester::globalRectOf(*element->renderObject()));
    }
  }
  EXPECT_EQ(boxes[0], boxes[1]) << "the two layers share one box";
  EXPECT_EQ(boxes[0], toolkit::Rect::fromLTWH(0, 0, 140, 210));
  const SpriteAtlas& atlas = *baseState()->controller()->atlas();
  EXPECT_EQ(sources[0], atlas.getFrameRect(154));
  EXPECT_EQ(sources[1], atlas.getFrameRect(152));
  // Only one painter draws the hit outline, so the outline is not drawn twice over the layers.
  EXPECT_EQ(outlines, (std::vector<bool>{true, false}))
      << "only the first layer carries the outline";
}

TEST_F(CharacterViewTest, TheHitOutlineFramesTheWholeView) {
  tester.pumpWidget(rimola(looping("default"), 1.0, true));
  pumpUntilLoaded();
  tester.pump();
  // The outline colour at both x = 0 and x = 139 shows that the outline runs along the full width
  // of the 140 × 210 view.
  EXPECT_EQ(tester.pixelAt({0, 105}), 0xFF2196F3u);
  EXPECT_EQ(tester.pixelAt({139, 10}), 0xFF2196F3u);
}

// Inside an App the view sits on a page route. Subscribing to the route delivers a didPush, logged
// before the load ends, and the route counts as active once the view has loaded.
TEST_F(CharacterViewTest, OnAPageRouteTheViewHearsThePushOfItsFirstSubscription) {
  tester.pumpWidget(toolkit::App::make({.home = rimola(looping("default"))}));
  EXPECT_TRUE(logged("🎬 MopiWidget: didPush (this route is now top)"));
  pumpUntilLoaded();
  EXPECT_TRUE(baseState()->routeActive());
}

}  // namespace
}  // namespace app
