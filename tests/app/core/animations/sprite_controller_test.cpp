/*
 * Tests for SpriteController, which plays clips through an animator on a manual clock. The tests
 * cover finding a clip's "_layer_2" twin, reading the twin's frame at the same place in the same
 * span, and listener notification. They also cover waiters after dispose, a listener dropping the
 * last owner in the middle of a call, and loading from assets. The fixture builds the controller
 * from the clip table and the clock's ticks, and counts frame changes through a listener
 * subscription.
 */
#include "app/core/animations/sprite_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/app/clip_fixture.h"
#include "tests/support/toolkit/fake_asset_source.h"
#include "tests/support/toolkit/png_fixture.h"
#include "tests/support/toolkit/settle.h"

namespace app {
namespace {

using testing::clip;
using testing::ManualClock;
using toolkit::testing::watch;

struct SpriteControllerTest : ::testing::Test {
  toolkit::VirtualTimeLoop loop;
  ManualClock clock;
  // In "four" and "pair" the intro is empty and the third list is the outro.
  ClipTableRef clips = testing::table({
      {"default", clip({{0, 9}, {1, 9}})},
      {"eating_layer_1", clip({{134, 4}, {133, 4}}, {{133, 4}})},
      {"eating_layer_2", clip({{132, 4}, {131, 4}}, {{131, 4}})},
      {"solo_layer_1", clip({{5, 1}})},
      {"a_layer_1_b_layer_1", clip({{6, 1}})},
      {"a_layer_2_b_layer_2", clip({{7, 1}})},
      {"four", clip({{40, 1}, {41, 1}, {42, 1}, {43, 1}}, {}, {{44, 2}})},
      {"pair", clip({{50, 1}, {51, 1}}, {}, {{52, 1}})},
  });
  SpriteControllerRef controller = testing::makeController(clips, *clock.ticks);
  int notified = 0;
  toolkit::Subscription counting = controller->addListener([this] { ++notified; });

  void ticks(int count) { clock.advanceTicks(loop, count); }
};

TEST_F(SpriteControllerTest, PlayingTheFirstLayerOfAPairDetectsTheLayersUntilTheNextPlay) {
  // "eating_layer_2" exists in the table, so the pair is found, logged once and kept until a play
  // of another clip.
  controller->play("eating_layer_1");
  ASSERT_TRUE(controller->layerClips().has_value());
  EXPECT_EQ(*controller->layerClips(),
            (std::vector<std::string>{"eating_layer_1", "eating_layer_2"}));
  EXPECT_EQ(loop.logLines(),
            std::vector<std::string>{
                "SpriteController: Detected layered clips: [eating_layer_1, eating_layer_2]"});
  controller->stop();
  EXPECT_TRUE(controller->layerClips().has_value()) << "a stop keeps the pair";
  controller->play("default");
  EXPECT_FALSE(controller->layerClips().has_value());
}

TEST_F(SpriteControllerTest, LayerDetectionNeedsTheSuffixAndTheTwin) {
  // "solo_layer_1" has no twin, "eating_layer_2" does not carry the first suffix, "_layer" has no
  // full suffix, and "missing_layer_1" is not in the table. None of them logs anything.
  for (const char* name : {"solo_layer_1", "eating_layer_2", "_layer", "missing_layer_1"}) {
    controller->play(name);
    EXPECT_FALSE(controller->layerClips().has_value()) << name;
  }
  EXPECT_TRUE(loop.logLines().empty());
  controller->play("a_layer_1_b_layer_1");
  ASSERT_TRUE(controller->layerClips().has_value());
  EXPECT_EQ((*controller->layerClips())[1], "a_layer_2_b_layer_2")
      << "every occurrence is replaced";
}

TEST_F(SpriteControllerTest, TheTwinShowsTheFrameAtTheSamePlaceOfTheSameSpan) {
  // With nothing playing, the twin's first loop frame is returned.
  EXPECT_EQ(controller->getFrameIndexForClip("eating_layer_2"), 132)
      << "nothing plays: first loop frame";
  controller->play("eating_layer_1");
  clock.origin();
  EXPECT_EQ(controller->getFrameIndexForClip("eating_layer_2"), 131) << "intro";
  ticks(4);
  EXPECT_EQ(controller->currentFrameIndex(), 134);
  // Four intro ticks bring loop position 0, which is frame 134 here and the twin's loop frame 132.
  // Four more bring position 1, which is 131 in the twin.
  EXPECT_EQ(controller->getFrameIndexForClip("eating_layer_2"), 132);
  ticks(4);
  EXPECT_EQ(controller->getFrameIndexForClip("eating_layer_2"), 131);
  EXPECT_EQ(controller->getFrameIndexForClip("eating_layer_1"), controller->currentFrameIndex());
}

TEST_F(SpriteControllerTest, ALoopPositionWrapsToTheTwinsLoopLengthAndOutrosLineUp) {
  controller->play("four");
  // "four" has no intro, and each loop frame lasts one tick, so three ticks reach loop position 3,
  // which is frame 43.
  clock.origin();
  ticks(3);
  EXPECT_EQ(controller->currentFrameIndex(), 43);
  // The twin's loop has two frames, so 3 mod 2 = 1 gives "pair" frame 51 and "default" frame 1.
  EXPECT_EQ(controller->getFrameIndexForClip("pair"), 51) << "position 3 wraps to 1";
  EXPECT_EQ(controller->getFrameIndexForClip("default"), 1);
  // The exit starts the outro at position 0. "pair" gives its outro frame 52, while "default" has
  // no outro and falls back to loop frame 0.
  controller->requestExit();
  EXPECT_EQ(controller->getFrameIndexForClip("pair"), 52);
  EXPECT_EQ(controller->getFrameIndexForClip("default"), 0) << "no outro: its first loop frame";
}

TEST_F(SpriteControllerTest, AnUnknownClipGivesFrameZeroWithAWarningEveryTime) {
  // The warning is logged on every lookup, not only the first.
  EXPECT_EQ(controller->getFrameIndexForClip("nope"), 0);
  EXPECT_EQ(controller->getFrameIndexForClip("nope"), 0);
  EXPECT_EQ(loop.logLines(),
            (std::vector<std::string>(2, "SpriteController: WARNING - clip \"nope\" not found")));
}

TEST_F(SpriteControllerTest, ListenersHearEveryChangeOfTheShownFrameAndNothingElse) {
  EXPECT_EQ(controller->currentFrameIndex(), 0);
  EXPECT_FALSE(controller->isActive());
  controller->play("default");
  clock.origin();
  // Showing the first frame counts as one notification, and nine ticks end its hold for the
  // second.
  EXPECT_EQ(notified, 1);
  ticks(9);
  EXPECT_EQ(notified, 2);
  // Pause, resume, a speed change and stop do not change the frame, so none of them notifies.
  controller->pause();
  controller->resume();
  controller->setSpeed(2.0);
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(controller->currentFrameIndex(), 1);
  controller->stop();
  EXPECT_EQ(notified, 2);
  EXPECT_FALSE(controller->isActive());
  EXPECT_EQ(controller->currentFrameIndex(), 1) << "the last frame stays after a stop";
}

TEST_F(SpriteControllerTest, AfterDisposeLoopWaitersFailAndStopWaitersComplete) {
  controller->play("default");
  auto loopWaiter = watch(controller->waitForNextLoop());
  auto stopWaiter = watch(controller->waitForStop());
  controller->dispose();
  loop.runUntilIdle();
  EXPECT_EQ(loopWaiter->message(), "Animator disposed");
  EXPECT_TRUE(stopWaiter->completed);
  EXPECT_FALSE(stopWaiter->failed());
  // Dispose also disposes the atlas. A later play and a second dispose leave the controller
  // inactive.
  EXPECT_TRUE(controller->atlas()->disposed());
  controller->play("default");
  controller->dispose();
  EXPECT_FALSE(controller->isActive());
}

TEST_F(SpriteControllerTest, AFailingListenerIsReportedAndTheAnimationGoesOn) {
  // This listener sits between the counting listener and the hearing one, and it throws on every
  // frame change.
  const toolkit::Subscription failing =
      controller->addListener([] { throw toolkit::StateError("listener failed"); });
  int after = 0;
  const toolkit::Subscription hearing = controller->addListener([&] { ++after; });
  controller->play("default");
  clock.origin();
  // Eighteen ticks of "default" give the first frame and two changes, so three notifications reach
  // each listener, and three failures are reported.
  ticks(18);
  EXPECT_EQ(notified, 3);
  EXPECT_EQ(after, 3) << "a listener after the failing one hears every frame";
  EXPECT_EQ(controller->currentFrameIndex(), 0) << "the loop went round once";
  EXPECT_EQ(loop.uncaughtErrorMessages(), (std::vector<std::string>(3, "listener failed")));
}

// A view may drop its controller from a listener of the frame; the animator that notified is still
// on the stack and must not touch what went with it.
TEST(SpriteControllerLifetime, AListenerMayDropTheLastOwnerDuringAPlayOrAFrameStep) {
  toolkit::VirtualTimeLoop loop;
  ManualClock clock;
  auto clips = testing::table({{"default", clip({{0, 1}, {1, 1}})}});
  // At 1 the controller is dropped while play() shows the first frame. At 2 it is dropped on the
  // first frame step, since each hold is one tick.
  for (int dropAtFrame : {1, 2}) {
    SpriteControllerRef controller = testing::makeController(clips, *clock.ticks);
    int frames = 0;
    const toolkit::Subscription dropping = controller->addListener([&] {
      if (++frames == dropAtFrame) {
        controller.reset();
      }
    });
    controller->play("default");
    // If play() already dropped the controller, the clock is not advanced.
    if (controller) {
      clock.origin();
      clock.advanceTicks(loop, 1);
    }
    EXPECT_EQ(controller, nullptr) << dropAtFrame;
    loop.runUntilIdle();
  }
}

TEST(SpriteControllerLoad, FromAssetsLoadsTheSheetOrFailsWithTheLoadersError) {
  toolkit::VirtualTimeLoop loop;
  auto assets = std::make_shared<toolkit::testing::FakeAssetSource>();
  assets->add("s.png", toolkit::testing::makeTestPng(4, 2));
  assets->addText("s.json", R"({"sprites": [{"x": 0, "y": 0, "width": 2, "height": 2}]})");
  auto ticks = std::make_shared<toolkit::testing::ManualTickSource>();
  auto clips = testing::table({{"default", clip({{0, 1}})}});

  // Loading the table gives one frame, and the controller shares the same clip table it was given.
  auto loaded = toolkit::testing::settle(
      loop, SpriteController::fromAssets(clips, assets, "s.png", "s.json", ticks));
  ASSERT_FALSE(loaded.failed()) << loaded.description();
  EXPECT_EQ((*loaded.value)->atlas()->frames().size(), 1u);
  EXPECT_EQ((*loaded.value)->clips(), clips);

  auto failed = toolkit::testing::settle(
      loop, SpriteController::fromAssets(clips, assets, "s.png", "missing.json", ticks));
  EXPECT_EQ(failed.message(), "Unable to load asset: \"missing.json\".");

  // An expired tick source makes the load fail with a StateError.
  auto orphan = toolkit::testing::watch(SpriteController::fromAssets(
      clips, assets, "s.png", "s.json", std::weak_ptr<toolkit::TickSource>()));
  loop.runUntilIdle();
  EXPECT_TRUE(orphan->failedWith<toolkit::StateError>());
}

}  // namespace
}  // namespace app
