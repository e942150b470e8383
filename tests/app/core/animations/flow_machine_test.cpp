/*
 * Tests how a flow machine runs its graph of named states on one sprite. `run` enters the initial
 * state and starts its action with a context holding the speed and a random generator. When the
 * action completes, the next state is chosen from the fixed successor or the successor function,
 * and the choice is made in a later continuation, not inside the completion itself. The tests
 * cover entry, transitions, stopping, missing states, failures, requested flows, speed changes,
 * and how the machine behaves when its sprite is disposed or released. Scripted actions record
 * their starts, contexts and cancels, and tests complete them on demand.
 */
#include "app/core/animations/flow_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/animations/flow_actions.h"
#include "app/core/animations/flow_controller.h"
#include "tests/support/app/clip_fixture.h"
#include "tests/support/app/scripted_action.h"
#include "tests/support/toolkit/scripted_random_generator.h"
#include "tests/support/toolkit/settle.h"

namespace app {
namespace {

using testing::clip;
using testing::machine;
using testing::scripted;

// "default" loops 18 ticks over frames 0 and 1, "other" shows only frame 2, and "ending" loops
// frame 3 with frame 4 as its outro.
struct FlowMachineTest : ::testing::Test {
  toolkit::VirtualTimeLoop loop;
  testing::ManualClock clock;
  ClipTableRef clips = testing::table({
      {"default", clip({{0, 9}, {1, 9}})},
      {"other", clip({{2, 4}})},
      {"ending", clip({{3, 2}}, {}, {{4, 2}})},
  });
  SpriteControllerRef sprite = testing::makeController(clips, *clock.ticks);
  std::vector<FlowMachineRef> switches;
  // Collects every machine handed over by a requested flow. An empty list shows that no switch
  // happened.
  FlowSwitchCallback onSwitch = [this](FlowMachineRef next) {
    switches.push_back(std::move(next));
  };
};

TEST_F(FlowMachineTest, RunEntersTheInitialStateAndShowsItsFirstFrame) {
  auto graph = machine("start", {{"start", StateDef{std::make_shared<PlayLoop>("other")}}});
  auto flow = graph->run(sprite, onSwitch, 1.0);
  EXPECT_EQ(flow->currentState(), "start");
  EXPECT_EQ(sprite->currentFrameIndex(), 2);
  EXPECT_EQ(flow->machine(), graph);
}

// State "a" names "b" as its fixed successor, but its function returns none. B is never started,
// which shows that the function overrides the fixed name and that its empty answer ends the flow.
TEST_F(FlowMachineTest, ASuccessorFunctionAloneDecidesAndNoneEndsTheFlow) {
  auto a = scripted("default");
  auto b = scripted();
  auto graph =
      machine("a", {{"a", StateDef{a, "b", [](const FlowContext&) { return std::nullopt; }}},
                    {"b", StateDef{b, std::nullopt, nullptr}}});
  auto flow = graph->run(sprite, onSwitch, 1.0);
  a->completeLast();
  loop.runUntilIdle();
  EXPECT_EQ(b->starts, 0);
  EXPECT_FALSE(flow->currentState().has_value());
  EXPECT_FALSE(sprite->isActive()) << "the end of a flow stops the sprite";
}

TEST_F(FlowMachineTest, AStateWithoutSuccessorEndsTheFlowWhenItsActionCompletes) {
  auto a = scripted("default");
  auto flow = machine("a", {{"a", StateDef{a}}})->run(sprite, onSwitch, 1.0);
  EXPECT_TRUE(sprite->isActive());
  a->completeLast();
  EXPECT_TRUE(sprite->isActive()) << "the transition waits for the completion's continuation";
  loop.runUntilIdle();
  EXPECT_FALSE(sprite->isActive());
  EXPECT_FALSE(flow->currentState().has_value());
}

// The generator factory passed to `run` supplies the scripted value 0.7. B's context carries the
// run's speed of 1.5, and b's fixed successor "a" enters a for a second time, so `a->starts` is 2.
TEST_F(FlowMachineTest, FixedAndComputedSuccessorsRunAtCompletionWithTheEntrysContext) {
  auto a = scripted();
  auto b = scripted();
  auto random =
      std::make_shared<toolkit::testing::ScriptedRandomGenerator>(std::vector<double>{0.7});
  double drawn = -1;
  auto graph =
      machine("a", {{"a", StateDef{a, std::nullopt,
                                   [&](const FlowContext& context) -> std::optional<std::string> {
                                     drawn = context.random->nextDouble();
                                     return "b";
                                   }}},
                    {"b", StateDef{b, "a"}}});
  auto flow = graph->run(sprite, onSwitch, 1.5, [&] { return random; });
  EXPECT_EQ(drawn, -1) << "a successor function runs at completion, not at entry";
  a->completeLast();
  loop.runUntilIdle();
  EXPECT_EQ(drawn, 0.7);
  EXPECT_EQ(flow->currentState(), "b");
  EXPECT_EQ(b->contexts.back().speed, 1.5);
  b->completeLast();
  loop.runUntilIdle();
  EXPECT_EQ(a->starts, 2);
}

// A missing initial state is reported at `run`. A missing successor is reported when the
// transition takes place, and in both cases the flow ends without calling the switch callback.
TEST_F(FlowMachineTest, AMissingStateWritesTheErrorLineAndStopsWithoutASwitch) {
  auto flow = machine("nowhere", {{"a", StateDef{scripted()}}})->run(sprite, onSwitch, 1.0);
  EXPECT_EQ(loop.logLines(),
            std::vector<std::string>{"FlowMachine: ERROR - State nowhere not found!"});
  EXPECT_FALSE(flow->currentState().has_value());

  auto a = scripted("default");
  auto second = machine("a", {{"a", StateDef{a, "gone"}}})->run(sprite, onSwitch, 1.0);
  a->completeLast();
  loop.runUntilIdle();
  EXPECT_EQ(loop.logLines().back(), "FlowMachine: ERROR - State gone not found!");
  EXPECT_FALSE(sprite->isActive());
  EXPECT_TRUE(switches.empty());
}

// `stop` cancels the current action once. The completion that follows is ignored, so b never
// starts, and a second `stop` has no further effect.
TEST_F(FlowMachineTest, CompletionsAfterAStopAreIgnoredAndStopCanBeRepeated) {
  auto a = scripted("default");
  auto b = scripted();
  auto flow =
      machine("a", {{"a", StateDef{a, "b"}}, {"b", StateDef{b}}})->run(sprite, onSwitch, 1.0);
  flow->stop();
  EXPECT_EQ(a->cancels, 1);
  a->completeLast();
  loop.runUntilIdle();
  EXPECT_EQ(b->starts, 0);
  flow->stop();
  EXPECT_FALSE(sprite->isActive());
}

// The loop waiter fails with "Animator cancelled", which shows that the sprite stop also ended the
// old clip's waits.
TEST_F(FlowMachineTest, EnteringAStateCancelsThePreviousActionBeforeStoppingTheSprite) {
  auto a = scripted("default");
  auto b = scripted();
  auto flow =
      machine("a", {{"a", StateDef{a, "b"}}, {"b", StateDef{b}}})->run(sprite, onSwitch, 1.0);
  auto loopWaiter = toolkit::testing::watch(sprite->waitForNextLoop());
  a->completeLast();
  loop.runUntilIdle();
  ASSERT_EQ(a->spriteActiveAtCancel, std::vector<bool>{true}) << "cancel runs before the stop";
  EXPECT_EQ(loopWaiter->message(), "Animator cancelled");
  EXPECT_FALSE(sprite->isActive());
}

// A failed action or a throwing successor function leaves the flow in its current state with the
// sprite still playing. Neither writes a log line or leaves an uncaught error.
TEST_F(FlowMachineTest, AFailingActionOrSuccessorFunctionLeavesTheFlowResting) {
  auto a = scripted("default");
  auto b = scripted();
  auto graph = machine("a", {{"a", StateDef{a, "b"}}, {"b", StateDef{b}}});
  auto flow = graph->run(sprite, onSwitch, 1.0);
  a->failLast(std::make_exception_ptr(toolkit::ArgumentError("broken")));
  loop.runUntilIdle();
  EXPECT_EQ(b->starts, 0);
  EXPECT_EQ(flow->currentState(), "a");
  EXPECT_TRUE(sprite->isActive());
  EXPECT_TRUE(loop.logLines().empty());
  EXPECT_TRUE(loop.uncaughtErrors().empty());

  auto c = scripted();
  auto throwing = machine(
      "c", {{"c", StateDef{c, std::nullopt, [](const FlowContext&) -> std::optional<std::string> {
                             throw toolkit::StateError("no way on");
                           }}}});
  auto resting = throwing->run(sprite, onSwitch, 1.0);
  c->completeLast();
  loop.runUntilIdle();
  EXPECT_EQ(resting->currentState(), "c");
  EXPECT_TRUE(loop.uncaughtErrors().empty());
}

// "ask" holds a RequestFlow, which completes as soon as it starts. The callback records whether
// the flow had already stopped and the sprite was inactive when it ran. "never" must not be
// entered after the switch.
TEST_F(FlowMachineTest, ARequestedFlowStopsTheRunningControllerBeforeTheSwitchCallback) {
  auto target = machine("t", {{"t", StateDef{scripted()}}});
  auto wait = scripted("default");
  std::shared_ptr<FlowController> flow;
  std::vector<bool> stoppedAtSwitch;
  auto graph = machine(
      "wait", {{"wait", StateDef{wait, "ask"}},
               {"ask", StateDef{std::make_shared<RequestFlow>([&] { return target; }), "never"}},
               {"never", StateDef{scripted()}}});
  flow = graph->run(
      sprite,
      [&](FlowMachineRef next) {
        stoppedAtSwitch.push_back(!flow->currentState().has_value() && !sprite->isActive());
        switches.push_back(next);
      },
      1.0);
  wait->completeLast();
  loop.runUntilIdle();
  ASSERT_EQ(switches.size(), 1u);
  EXPECT_EQ(switches[0], target);
  EXPECT_EQ(stoppedAtSwitch, std::vector<bool>{true});
  EXPECT_FALSE(flow->currentState().has_value()) << "the requesting state's completion is stale";
}

// Each tick is 20834 µs, so 18 ticks take 375012 µs, just past the 0.375 s that one 18-tick loop
// of "default" lasts at speed 2. State b is then entered with the new speed in its context.
TEST_F(FlowMachineTest, UpdateSpeedReSpeedsTheRunningClipAndLaterStates) {
  auto b = scripted("default");
  auto flow = machine("a", {{"a", StateDef{std::make_shared<PlayOneLoop>("default"), "b"}},
                            {"b", StateDef{b}}})
                  ->run(sprite, onSwitch, 1.0);
  flow->updateSpeed(2.0);
  EXPECT_EQ(sprite->animator().options().speed, 2.0);
  clock.origin();
  clock.advanceTicks(loop, 18, toolkit::Duration(20834));
  EXPECT_EQ(flow->currentState(), "b") << "18 ticks at speed 2 take 0.375 s";
  EXPECT_EQ(b->contexts.back().speed, 2.0);
}

// Two runs of the same graph must own separate generators. Up to 4 draws are compared, since a
// single draw could match by chance.
TEST_F(FlowMachineTest, EveryRunGetsAFreshUnseededGenerator) {
  auto graph = machine("a", {{"a", StateDef{scripted()}}});
  auto first = graph->run(sprite, onSwitch, 1.0);
  auto second = graph->run(sprite, onSwitch, 1.0);
  EXPECT_NE(&first->random(), &second->random());
  bool differ = false;
  for (int i = 0; i < 4 && !differ; ++i) {
    differ = first->random().nextDouble() != second->random().nextDouble();
  }
  EXPECT_TRUE(differ);
}

// A disposed sprite answers every wait at once; the flow on it must not enter state after state.
TEST_F(FlowMachineTest, AFlowWhoseSpriteIsDisposedWhileAStateWaitsComesToRest) {
  struct Case {
    const char* name;
    FlowActionRef action;
  };
  // Both actions wait on the sprite, one until the end of a loop and one through loops and an
  // outro, so both must come to rest once disposal answers their waits.
  const Case cases[] = {
      {"one loop", std::make_shared<PlayOneLoop>("default")},
      {"loops then outro", std::make_shared<PlayLoopsThenOutro>("ending", 2)},
  };
  for (const Case& c : cases) {
    SpriteControllerRef disposed = testing::makeController(clips, *clock.ticks);
    int transitions = 0;
    // Bounded, so that a flow that spins fails the test instead of hanging it.
    SuccessorFunction again = [&transitions](const FlowContext&) -> std::optional<std::string> {
      return ++transitions < 100 ? std::optional<std::string>("again") : std::nullopt;
    };
    auto flow = machine("again", {{"again", StateDef{c.action, std::nullopt, again}}})
                    ->run(disposed, onSwitch, 1.0);
    clock.origin();
    clock.advanceTicks(loop, 1);
    disposed->dispose();
    loop.runUntilIdle();
    // Only the transition already under way may be counted. After that, no task may be queued and
    // no timer may be pending, so the flow is really at rest and not just quiet for now.
    EXPECT_LE(transitions, 1) << c.name << ": at most the transition under way";
    EXPECT_FALSE(flow->currentState().has_value()) << c.name;
    EXPECT_FALSE(loop.hasPendingTasks()) << c.name;
    EXPECT_FALSE(loop.nextTimerDue().has_value()) << c.name;
  }
}

// The waiting state's continuation sits in the sprite's own waiters: it must not hold the sprite.
TEST_F(FlowMachineTest, AFlowAndItsSpriteDroppedWhileAStateWaitsAreFreed) {
  const FlowActionRef actions[] = {
      std::make_shared<PlayOneLoop>("default"),
      std::make_shared<PlayLoopsThenOutro>("ending", 2),
      std::make_shared<PlayForDurationFinishFrame>(
          "default", [](const FlowContext&) { return toolkit::seconds(12); }),
  };
  // State "a" names itself as its successor, so the flow keeps waiting on the sprite. Once both
  // strong references are gone, the weak pointers must expire, which shows that neither the
  // sprite's waiters nor pending tasks own the flow or the sprite.
  for (const FlowActionRef& action : actions) {
    SpriteControllerRef dropped = testing::makeController(clips, *clock.ticks);
    auto flow = machine("a", {{"a", StateDef{action, "a"}}})->run(dropped, onSwitch, 1.0);
    clock.origin();
    clock.advanceTicks(loop, 1);
    const std::weak_ptr<SpriteController> sprite = dropped;
    const std::weak_ptr<FlowController> running = flow;
    flow.reset();
    dropped.reset();
    loop.runUntilIdle();
    EXPECT_TRUE(running.expired());
    EXPECT_TRUE(sprite.expired());
  }
}

}  // namespace
}  // namespace app
