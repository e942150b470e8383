// Flow families played end to end on a real sprite animator and flow controller, in virtual time
// at 60 display frames a second.

#include <gtest/gtest.h>

#include "tests/support/app/character_flow_facts.h"
#include "tests/support/app/character_view_test_access.h"
#include "tests/support/app/flow_graph_probe.h"
#include "tests/support/app/flow_playback_stage.h"
#include "tests/support/toolkit/scripted_random_generator.h"

namespace app {
namespace {

using testing::CharacterViewTestAccess;

using testing::describeGraph;
using testing::FlowPlaybackStage;
using toolkit::milliseconds;
using toolkit::seconds;
using Frames = std::vector<int>;
using Names = std::vector<std::string>;

constexpr double kTick = 1.0 / 24;
constexpr double kFrame = 1.0 / 60;

RandomFactory seeded(std::uint64_t seed) {
  return [seed] { return std::make_shared<toolkit::RandomGenerator>(seed); };
}

// One scripted generator shared by every run of a stage, falling back to a seeded one when the
// script runs dry.
RandomFactory scriptedThenSeeded(std::vector<double> doubles) {
  auto random = std::make_shared<toolkit::testing::ScriptedRandomGenerator>(std::move(doubles),
                                                                            std::vector<int>{}, 7);
  return [random] { return random; };
}

// The first frame shown of `clip`, and when.
const testing::ShownFrame* firstFrameOf(const FlowPlaybackStage& stage, const std::string& clip) {
  for (const testing::ShownFrame& shown : stage.frames) {
    if (shown.clip == clip) {
      return &shown;
    }
  }
  return nullptr;
}

TEST(MopiFlowsPlaybackTest, RimolasHappyReactionEndsInTheRestingFlow) {
  int walkRequests = 0;
  FlowPlaybackStage stage(CharacterViewTestAccess::clips<RimolaWidget>(), seeded(1));
  stage.run(RimolaWidget::createHappyThenDefaultIdleZimbyFlow([&] { ++walkRequests; }));
  stage.advance(seconds(3));

  // Intro, three loop passes, the loop's restart at the third completion, then the outro.
  EXPECT_EQ(stage.framesOf("happy"), (Frames{4, 5, 6, 5, 6, 5, 6, 5, 7, 8}));
  ASSERT_EQ(stage.switchedTo.size(), 1u);
  EXPECT_EQ(describeGraph(stage.switchedTo[0]),
            describeGraph(RimolaWidget::createDefaultIdleZimbyFlow(nullptr)));
  EXPECT_EQ(stage.stateNames(), (Names{"happy", "default_1"}));
  const testing::ShownFrame* resting = firstFrameOf(stage, "default");
  ASSERT_NE(resting, nullptr);
  EXPECT_EQ(resting->frame, 0);
  // 5 + 3 × 9 + 8 ticks, counted from the ticker's second frame.
  EXPECT_NEAR(resting->seconds, kFrame + 40 * kTick, 2 * kFrame);
  EXPECT_EQ(walkRequests, 0);
}

TEST(MopiFlowsPlaybackTest, EatingChewsThenTurnsToTheDefaultFlow) {
  struct Case {
    std::string character;
    ClipTableRef clips;
    FlowMachineRef flow;
    std::string chewing;
    Frames chewingFrames;
    double ticksUntilDefault;
    FlowMachineRef defaultFlow;
  };
  const Frames fustoChewing = {145, 148, 149, 148, 149, 148, 149, 148, 149,
                               148, 149, 148, 149, 148, 149, 148, 150, 151};
  const std::vector<Case> cases = {
      // Seven chewing passes, then the exit plays the outro.
      {"Fusto", CharacterViewTestAccess::clips<FustoWidget>(), FustoWidget::createEatingFlow(),
       "chewing", fustoChewing, 3 + 3 + 7 * 10 + 11, FustoWidget::createDefaultFlow()},
      // One chewing pass and straight on: the next state stops the clip before any outro.
      {"Rimola",
       CharacterViewTestAccess::clips<RimolaWidget>(),
       RimolaWidget::createEatingFlow(),
       "eating_chewing",
       {156, 157, 158, 157, 158, 157, 158, 157, 158, 159, 160, 161, 162, 157},
       3 * 8 + 4 + 68,
       RimolaWidget::createDefaultFlow()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.character);
    FlowPlaybackStage stage(c.clips, seeded(2));
    stage.run(c.flow);
    EXPECT_EQ(stage.sprite->layerClips(), (Names{"eating_layer_1", "eating_layer_2"}));
    stage.advance(seconds(6));
    EXPECT_EQ(stage.framesOf(c.chewing), c.chewingFrames);
    const Names names = stage.stateNames();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(Names(names.begin(), names.begin() + 3),
              (Names{"eating_layer_1", c.chewing, "default"}));
    ASSERT_EQ(stage.switchedTo.size(), 1u);
    EXPECT_EQ(describeGraph(stage.switchedTo[0]), describeGraph(c.defaultFlow));
    const testing::ShownFrame* idle = firstFrameOf(stage, "default");
    ASSERT_NE(idle, nullptr);
    EXPECT_NEAR(idle->seconds, c.ticksUntilDefault * kTick, 4 * kFrame);
  }
}

TEST(MopiFlowsPlaybackTest, OblinsLongSleepyLoopLastsItsDrawnTenSeconds) {
  // default_sleepy: N(5, 1) at its mean; the yawn's exit: 0.1 gives sleepy_loop_long; its
  // N(10, 2) at its mean.
  FlowPlaybackStage stage(CharacterViewTestAccess::clips<OblinWidget>(),
                          scriptedThenSeeded({0, 0, 0.1, 0, 0}));
  stage.run(OblinWidget::createSleepyYawnFlow());
  stage.advance(seconds(20));

  const Names names = stage.stateNames();
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(Names(names.begin(), names.begin() + 4),
            (Names{"default_sleepy", "yawn_sleepy", "sleepy_loop_long", "yawn_sleepy"}));
  const double firstYawn = *stage.firstEntryOf("yawn_sleepy");
  // The exit is requested after 5 s and comes at the end of the frame then shown (9 ticks).
  EXPECT_GE(firstYawn, 5.0);
  EXPECT_LE(firstYawn, 5.0 + 9 * kTick + 3 * kFrame);
  const double longStart = *stage.firstEntryOf("sleepy_loop_long");
  const double secondYawn = *stage.firstEntryOf("yawn_sleepy", longStart);
  EXPECT_GE(secondYawn - longStart, 10.0 - kFrame);
  EXPECT_LE(secondYawn - longStart, 10.0 + 17 * kTick + 3 * kFrame);
  // The long state plays the clip "sleepy_loop", and no state plays "sleepy".
  for (const testing::ShownFrame& shown : stage.frames) {
    if (shown.seconds > longStart && shown.seconds < secondYawn - kFrame) {
      EXPECT_EQ(shown.clip, "sleepy_loop");
    }
  }
  EXPECT_TRUE(stage.framesOf("sleepy").empty());
}

TEST(MopiFlowsPlaybackTest, RunningHandsOverToWalkingAfterFiveLoopPasses) {
  FlowPlaybackStage stage(CharacterViewTestAccess::clips<RimolaWidget>(), seeded(3));
  stage.run(RimolaWidget{}.createRunningThenWalkingFlowWithCallback());
  stage.advance(seconds(5));

  const Frames running = stage.framesOf("running");
  EXPECT_EQ(std::count(running.begin(), running.end(), 70), 5) << "five complete passes";
  ASSERT_EQ(stage.switchedTo.size(), 1u);
  EXPECT_EQ(describeGraph(stage.switchedTo[0]), describeGraph(RimolaWidget::createWalkingFlow()));
  const testing::ShownFrame* walking = firstFrameOf(stage, "walking");
  ASSERT_NE(walking, nullptr);
  EXPECT_EQ(walking->frame, 52);
  EXPECT_NEAR(walking->seconds, kFrame + 5 * 16 * kTick, 2 * kFrame);
  const Names names = stage.stateNames();
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(Names(names.begin(), names.begin() + 2), (Names{"running", "walking"}));
}

TEST(MopiFlowsPlaybackTest, ARequestDuringAReactionStopsItWithoutHandOver) {
  FlowPlaybackStage stage(CharacterViewTestAccess::clips<RimolaWidget>(), seeded(4));
  stage.run(RimolaWidget::createHappyThenDefaultIdleFlow(nullptr));
  stage.advance(milliseconds(500));
  EXPECT_EQ(stage.sprite->animator().segment(), Segment::loop);

  // The view runs the newly requested graph.
  stage.run(RimolaWidget::createWalkingLeftFlow());
  stage.advance(seconds(3));
  EXPECT_TRUE(stage.switchedTo.empty());
  EXPECT_EQ(stage.stateNames(), (Names{"happy", "walking_left"}));
  for (int outroFrame : {7, 8}) {
    const Frames happy = stage.framesOf("happy");
    EXPECT_EQ(std::count(happy.begin(), happy.end(), outroFrame), 0);
  }

  // The view goes away: the flow stops, the sprite with it, and nothing follows.
  stage.stop();
  const std::size_t shown = stage.frames.size();
  stage.advance(seconds(3));
  EXPECT_FALSE(stage.sprite->isActive());
  EXPECT_EQ(stage.frames.size(), shown);
  EXPECT_TRUE(stage.switchedTo.empty());
}

}  // namespace
}  // namespace app
