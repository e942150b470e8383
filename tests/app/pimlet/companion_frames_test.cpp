// How often the whole companion wakes the engine: frames only when its picture changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/views/characters/mopi_widget_state.h"
#include "app/views/dialogue/dialogue_sequence_controller.h"
#include "engine/app_abi.h"
#include "plugins/window_manager/window_manager_protocol.h"
#include "tests/support/companion/running_companion.h"

namespace app {
namespace {

using toolkit::seconds;

struct WakeUps {
  std::int64_t frameRequests;
  std::int64_t delayedTasks;
};

WakeUps wakeUpsOf(engine::HeadlessEngine& engine) {
  return {engine.frameRequestCount(), engine.delayedTaskCount()};
}

struct CompanionFramesTest : ::testing::Test {
  void SetUp() override {
    companion.start();
    // The greeting types out and goes; then the companion idles.
    ASSERT_TRUE(companion.runUntil([&] { return companion.bubble() == nullptr; }, seconds(60)));
    character = companion.finder().findState<MopiWidgetState>();
    ASSERT_TRUE(character != nullptr && character->controller() != nullptr);
    counting = character->controller()->addListener([this] { ++pictureChanges; });
  }

  testsupport::RunningCompanion companion;
  engine::HeadlessEngine& engine = companion.harness().engine();
  MopiWidgetState* character = nullptr;
  toolkit::Subscription counting;
  int pictureChanges = 0;
};

TEST_F(CompanionFramesTest, TheIdleCompanionWakesAboutAsOftenAsItsPictureChanges) {
  auto& windowManager = companion.harness().windowManager().channel();
  const WakeUps before = wakeUpsOf(engine);
  const int stepsBefore = windowManager.count(plugins::window_manager::protocol::kSetPosition);
  companion.run(seconds(60));
  const WakeUps after = wakeUpsOf(engine);
  const std::int64_t frames = after.frameRequests - before.frameRequests;
  // A walk, which the idle character may take, moves the window by a timer of its own.
  const int walkSteps =
      windowManager.count(plugins::window_manager::protocol::kSetPosition) - stepsBefore;
  const std::int64_t otherDelayedTasks = after.delayedTasks - before.delayedTasks - walkSteps;
  const std::string counts = std::to_string(pictureChanges) + " picture changes, " +
                             std::to_string(frames) + " frame requests, " +
                             std::to_string(otherDelayedTasks) + " delayed tasks besides " +
                             std::to_string(walkSteps) + " walk steps";
  EXPECT_GT(pictureChanges, 60) << counts;
  // A frame for each change, and one at least every quarter second through a long hold (about
  // two for each change in all); at every vsync it would be 3600. The idle flow draws at random.
  EXPECT_LE(frames, pictureChanges * 3) << counts;
  EXPECT_LE(frames, 60 * 12) << counts;
  // About one wake-up before each frame, and a few for the character's own timers.
  EXPECT_LE(otherDelayedTasks, frames + 60) << counts;
}

TEST_F(CompanionFramesTest, WhileTheBubbleTypesFramesFollowTheTypingSteps) {
  DialogueSequenceController& dialogue = *companion.screen().dialogue();
  const WakeUps before = wakeUpsOf(engine);
  const int presentedBefore = engine.framesPresented();
  dialogue.play(
      {std::make_shared<const DialogueLine>("Hello, {playerName}! Shall we go for a walk?")});
  companion.harness().pumpFrames(1);
  ASSERT_NE(companion.bubble(), nullptr);
  const int steps = static_cast<int>(companion.bubble()->graphemes().size());
  ASSERT_TRUE(
      companion.runUntil([&] { return companion.bubble()->typewriterComplete(); }, seconds(5)));
  const std::int64_t frames = wakeUpsOf(engine).frameRequests - before.frameRequests;
  const int presented = engine.framesPresented() - presentedBefore;
  // One frame for each grapheme typed (they come 18 ms apart, more than a vsync), and the
  // character's own.
  EXPECT_GE(presented, steps);
  EXPECT_LE(frames, steps + pictureChanges + 2) << steps << " steps";
}

TEST_F(CompanionFramesTest, HiddenPausedOrDetachedTheCompanionAsksForNoFrame) {
  for (const PimletLifecycleState state :
       {PIMLET_LIFECYCLE_HIDDEN, PIMLET_LIFECYCLE_PAUSED, PIMLET_LIFECYCLE_DETACHED}) {
    engine.setLifecycleState(state);
    companion.run(toolkit::milliseconds(100));
    const WakeUps before = wakeUpsOf(engine);
    companion.run(seconds(10));
    EXPECT_EQ(wakeUpsOf(engine).frameRequests, before.frameRequests) << "state " << state;
    engine.setLifecycleState(PIMLET_LIFECYCLE_RESUMED);
    companion.run(seconds(1));
    EXPECT_GT(wakeUpsOf(engine).frameRequests, before.frameRequests)
        << "frames again after state " << state;
  }
}

}  // namespace
}  // namespace app
