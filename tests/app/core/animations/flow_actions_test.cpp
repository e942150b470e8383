/*
 * Checks each flow action against a sprite controller driven by virtual time. The fixture builds a
 * clip table, one controller on the manual clock's ticks, and a context that carries that sprite,
 * a speed, a random generator and a router that records every requested machine. A test starts an
 * action, advances ticks or virtual time, and watches the handle's `done` to see when the action
 * finishes, whether it failed, and what state the sprite was left in. Read as frame and hold
 * pairs, "loop18" holds frames 10 and 11 for 9 ticks each, which is 18 ticks per loop.
 */
#include "app/core/animations/flow_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/app/clip_fixture.h"
#include "tests/support/app/scripted_action.h"
#include "tests/support/toolkit/settle.h"

namespace app {
namespace {

using testing::clip;
using toolkit::testing::watch;

// "with_outro" takes 2 ticks before its loop, 6 ticks per loop (two holds of 3) and 4 ticks of
// outro (two holds of 2), as the tick counts in the outro test show.
struct FlowActionsTest : ::testing::Test {
  toolkit::VirtualTimeLoop loop;
  testing::ManualClock clock;
  ClipTableRef clips = testing::table({
      {"loop18", clip({{10, 9}, {11, 9}})},
      {"with_outro", clip({{3, 3}, {4, 3}}, {{1, 2}}, {{5, 2}, {6, 2}})},
      {"other", clip({{20, 4}})},
  });
  SpriteControllerRef sprite = testing::makeController(clips, *clock.ticks);
  std::vector<FlowMachineRef> requested;

  // Every start gets a new context. The generator is made with the fixed argument 1, and the
  // router appends to `requested`, which only the request test reads.
  FlowContext context(double speed = 1.0) {
    return FlowContext{sprite, speed, std::make_shared<toolkit::RandomGenerator>(1),
                       FlowRouter{[this](FlowMachineRef m) { requested.push_back(std::move(m)); }}};
  }
  // The clock origin is taken after the action has started, so each test's tick counts start from
  // the first frame shown.
  FlowHandle start(const FlowAction& action) {
    FlowHandle handle = action.start(context());
    clock.origin();
    return handle;
  }
  void ticks(int count) { clock.advanceTicks(loop, count); }
};

TEST_F(FlowActionsTest, PlayLoopNeverFinishesAndItsCancelStopsTheSprite) {
  auto handle = start(PlayLoop("loop18"));
  auto done = watch(handle.done);
  ticks(100);
  EXPECT_FALSE(done->completed);
  EXPECT_EQ(sprite->animator().options().exitPolicy, ExitPolicy::playOutro);
  handle.cancel();
  EXPECT_FALSE(sprite->isActive());
}

// 3 loops × 18 ticks = 54. At 53 ticks the third loop has not completed, and the 54th tick
// completes it and brings frame 10 back on screen.
TEST_F(FlowActionsTest, PlayUntilLoopsFinishesAfterItsLoopCompletionsWhileTheClipPlaysOn) {
  auto handle = start(PlayUntilLoops("loop18", 3));
  auto done = watch(handle.done);
  ticks(53);
  EXPECT_FALSE(done->completed);
  ticks(1);
  EXPECT_TRUE(done->completed) << "3 loops of 18 ticks";
  EXPECT_FALSE(done->failed());
  EXPECT_TRUE(sprite->isActive());
  EXPECT_EQ(sprite->currentFrameIndex(), 10) << "the flow sees the loop's first frame shown";
}

// With zero loops there is no tick to wait for, so the action finishes when its queued
// continuation runs.
TEST_F(FlowActionsTest, PlayUntilLoopsWithNoLoopsFinishesAtOnce) {
  auto done = watch(start(PlayUntilLoops("loop18", 0)).done);
  loop.runUntilIdle();
  EXPECT_TRUE(done->completed);
}

TEST_F(FlowActionsTest, AnotherPlayOnTheSpriteEndsAWaitingActionNormally) {
  auto done = watch(start(PlayUntilLoops("loop18", 3)).done);
  ticks(5);
  sprite->play("other");
  loop.runUntilIdle();
  EXPECT_TRUE(done->completed);
  EXPECT_FALSE(done->failed()) << "\"Clip changed\" counts as finished";
}

TEST_F(FlowActionsTest, DisposingTheSpriteEndsAWaitingActionNormally) {
  auto untilLoops = watch(start(PlayUntilLoops("loop18", 3)).done);
  sprite->dispose();
  loop.runUntilIdle();
  EXPECT_TRUE(untilLoops->completed);
  EXPECT_FALSE(untilLoops->failed()) << "\"Animator disposed\" counts as finished";
}

TEST_F(FlowActionsTest, PlayLoopsThenOutroPlaysTheOutroToItsEnd) {
  auto done = watch(start(PlayLoopsThenOutro("with_outro", 2)).done);
  EXPECT_EQ(sprite->animator().options().exitPolicy, ExitPolicy::playOutro);
  ticks(2 + 2 * 6);  // intro, two loops
  EXPECT_EQ(sprite->animator().segment(), Segment::outro);
  ticks(3);
  EXPECT_FALSE(done->completed);
  ticks(1);
  EXPECT_TRUE(done->completed);
  EXPECT_FALSE(sprite->isActive());
}

// "loop18" has no outro, so the policy falls back to finishing the frame. One loop takes 18 ticks,
// then frame 10's 9-tick hold must end: 18 + 9 = 27, so it is not done at 26 and done at 27.
TEST_F(FlowActionsTest, PlayLoopsThenOutroWithoutOutroEndsOneHoldAfterTheLastLoop) {
  auto done = watch(start(PlayLoopsThenOutro("loop18", 1)).done);
  EXPECT_EQ(sprite->animator().options().exitPolicy, ExitPolicy::finishFrame);
  ticks(18 + 8);
  EXPECT_FALSE(done->completed);
  ticks(1);
  EXPECT_TRUE(done->completed);
  EXPECT_EQ(sprite->currentFrameIndex(), 10);
  EXPECT_FALSE(sprite->isActive());
}

// The duration function is called once per start, and the exit depends on virtual time, not ticks.
// Here 7 ticks pass before the 12 s mark, so two more ticks are needed to reach the end of frame
// 10's 9-tick hold.
TEST_F(FlowActionsTest, PlayForDurationRequestsTheExitAfterTheDrawnTimeAndEndsWithTheFrame) {
  int drawn = 0;
  PlayForDurationFinishFrame action("loop18", [&](const FlowContext&) {
    ++drawn;
    return toolkit::seconds(12);
  });
  auto done = watch(start(action).done);
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(sprite->animator().options().exitPolicy, ExitPolicy::finishFrame);
  ticks(4);
  loop.advance(toolkit::Duration(11999999));
  ticks(3);
  EXPECT_FALSE(done->completed);
  loop.advance(
      toolkit::Duration(1));  // the exit is requested now; frame 10 ends its hold at tick 9
  ticks(1);
  EXPECT_TRUE(sprite->isActive());
  EXPECT_FALSE(done->completed);
  ticks(1);
  EXPECT_FALSE(sprite->isActive());
  EXPECT_TRUE(done->completed);
  EXPECT_EQ(sprite->currentFrameIndex(), 10);
}

// The same fixture sprite is reused for each action in turn. Advancing 2 s and 60 ticks after the
// cancel passes every wait the three actions could have, so `done` staying open shows that a
// cancel never finishes the action.
TEST_F(FlowActionsTest, CancellingAWaitingActionStopsTheSpriteAndNeverFinishesIt) {
  std::vector<std::shared_ptr<FlowAction>> actions = {
      std::make_shared<PlayUntilLoops>("loop18", 2),
      std::make_shared<PlayLoopsThenOutro>("with_outro", 2),
      std::make_shared<PlayForDurationFinishFrame>(
          "loop18", [](const FlowContext&) { return toolkit::seconds(1); }),
  };
  for (const auto& action : actions) {
    auto handle = start(*action);
    auto done = watch(handle.done);
    ticks(3);
    handle.cancel();
    EXPECT_FALSE(sprite->isActive());
    loop.advance(toolkit::seconds(2));
    ticks(60);
    EXPECT_FALSE(done->completed);
  }
}

// A waiting action is suspended in the sprite's own waiters; it must not keep a sprite alive that
// everybody else let go of.
TEST_F(FlowActionsTest, ASpriteDroppedWhileAnActionWaitsIsFreedAndTheActionEnds) {
  const std::shared_ptr<FlowAction> actions[] = {
      std::make_shared<PlayUntilLoops>("loop18", 2),
      std::make_shared<PlayLoopsThenOutro>("with_outro", 2),
      std::make_shared<PlayForDurationFinishFrame>(
          "loop18", [](const FlowContext&) { return toolkit::seconds(12); }),
  };
  for (const auto& action : actions) {
    // Each round gets a new controller. The handle's scope closes before `sprite.reset()`, so once
    // the fixture drops it, only the action's waiters could still hold the sprite.
    sprite = testing::makeController(clips, *clock.ticks);
    const std::weak_ptr<SpriteController> dropped = sprite;
    std::shared_ptr<toolkit::testing::Settled<void>> done;
    {
      FlowHandle handle = start(*action);
      ticks(3);
      done = watch(handle.done);
    }
    sprite.reset();
    EXPECT_TRUE(dropped.expired());
    loop.runUntilIdle();
    EXPECT_TRUE(done->completed) << "a sprite that went away has been disposed";
    EXPECT_FALSE(done->failed());
  }
}

// The cancel comes before any tick. The new clip has an outro, so an exit request surviving from
// the 1 s timer would move it out of its intro by the 2 s mark.
TEST_F(FlowActionsTest, ACancelledTimedStateNeverRequestsAnExitLater) {
  auto handle = start(
      PlayForDurationFinishFrame("loop18", [](const FlowContext&) { return toolkit::seconds(1); }));
  handle.cancel();
  sprite->play("with_outro");
  clock.origin();
  loop.advance(toolkit::seconds(2));
  EXPECT_EQ(sprite->animator().segment(), Segment::intro) << "no exit request reached the new clip";
}

// The builder records 1 on its first call and 2 after that. This makes the first build wait one
// loop (18 ticks) and the second wait two loops (36 ticks), which shows that the builder runs
// again at each start.
TEST_F(FlowActionsTest, ALazyActionBuildsItsActionAfreshAtEveryStart) {
  std::vector<int> counts;
  LazyAction lazy([&](const FlowContext&) -> FlowActionRef {
    counts.push_back(counts.empty() ? 1 : 2);
    return std::make_shared<PlayUntilLoops>("loop18", counts.back());
  });
  auto first = watch(start(lazy).done);
  ticks(18);
  EXPECT_TRUE(first->completed);
  auto second = watch(start(lazy).done);
  ticks(18);
  EXPECT_FALSE(second->completed) << "the second build waits for two loops";
  ticks(18);
  EXPECT_TRUE(second->completed);
  EXPECT_EQ(counts, (std::vector<int>{1, 2}));
}

// RequestFlow builds its machine once, when it starts, and routes it through the context. Its
// handle is already complete, and cancelling it afterwards must do no harm.
TEST_F(FlowActionsTest, RequestFlowHandsTheNewGraphToTheRouterAndIsAlreadyDone) {
  auto target = testing::machine("t", {{"t", StateDef{testing::scripted()}}});
  int built = 0;
  RequestFlow action([&] {
    ++built;
    return target;
  });
  auto handle = action.start(context());
  EXPECT_EQ(built, 1);
  ASSERT_EQ(requested.size(), 1u);
  EXPECT_EQ(requested[0], target);
  EXPECT_TRUE(handle.done.isCompleted());
  handle.cancel();
}

}  // namespace
}  // namespace app
