// Each character's own sleepy-yawn family.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/app/character_flow_facts.h"
#include "tests/support/app/flow_graph_probe.h"

namespace app {
namespace {

using testing::describeGraph;
using testing::successorFor;
using Lines = std::vector<std::string>;

// Returns the next double above value toward 1.0, so each pair of checks below shows which side of
// a weighted cut the cut value itself falls on.
double above(double value) {
  return std::nextafter(value, 1.0);
}

// describeGraph lists the initial state, then each state's action and its successor, where
// weighted marks a random choice among the other states.
TEST(SleepyYawnFlowsTest, RimolaTimesItsSleepyStretchesAndThenChoosesEvenly) {
  const FlowMachineRef flow = RimolaWidget::createSleepyYawnFlow();
  EXPECT_EQ(
      describeGraph(flow),
      (Lines{
          "initial: default_sleepy",
          "default_sleepy: PlayForDurationFinishFrame(default_sleepy, U(5, 11) s) -> weighted",
          "sleepy: PlayUntilLoops(sleepy, 1) -> default_sleepy",
          "yawn_sleepy: PlayOneLoop(yawn_sleepy) -> default_sleepy",
      }));
  // A draw of exactly 0.5 still picks sleepy and the smallest draw above it picks yawn_sleepy, so
  // the cut at 0.5 belongs to sleepy.
  EXPECT_EQ(successorFor(flow, "default_sleepy", {0.5}), "sleepy");
  EXPECT_EQ(successorFor(flow, "default_sleepy", {above(0.5)}), "yawn_sleepy");

  // Each whole second from 5 to 11 comes from one of the seven integer draws.
  const auto& timed =
      dynamic_cast<const PlayForDurationFinishFrame&>(*flow->states.at("default_sleepy").action);
  // Draw 0 gives 5 s and draw 6 gives 11 s; the asked bound of 7 shows each call makes a single
  // integer draw covering 0 to 6.
  for (int draw = 0; draw < 7; ++draw) {
    const auto random = testing::scriptedDraws({}, {draw});
    EXPECT_EQ(timed.durationFn(testing::probeContext(random)), toolkit::seconds(5 + draw));
    EXPECT_EQ(random->intBoundsAsked(), std::vector<int>{7});
  }
}

// The stretch is counted in loop passes of default_sleepy rather than in time, while the split is
// the same 0.5 as Rimola's.
TEST(SleepyYawnFlowsTest, FustoCountsItsSleepyStretchesInLoopPasses) {
  const FlowMachineRef flow = FustoWidget::createSleepyYawnFlow();
  EXPECT_EQ(describeGraph(flow), (Lines{
                                     "initial: default_sleepy",
                                     "default_sleepy: PlayUntilLoops(default_sleepy, N(5, 1)) -> "
                                     "weighted",
                                     "sleepy: PlayOneLoop(sleepy) -> default_sleepy",
                                     "yawn_sleepy: PlayOneLoop(yawn) -> default_sleepy",
                                 }));
  EXPECT_EQ(successorFor(flow, "default_sleepy", {0.5}), "sleepy");
  EXPECT_EQ(successorFor(flow, "default_sleepy", {above(0.5)}), "yawn_sleepy");
}

// Every timed state leads to yawn_sleepy, and only the yawn makes the weighted choice;
// sleepy_loop_long plays the sleepy_loop animation for a longer drawn time.
TEST(SleepyYawnFlowsTest, OblinYawnsAfterEveryTimedStateAndTheYawnChoosesTheNext) {
  const FlowMachineRef flow = OblinWidget::createSleepyYawnFlow();
  EXPECT_EQ(describeGraph(flow),
            (Lines{
                "initial: default_sleepy",
                "default_sleepy: PlayForDurationFinishFrame(default_sleepy, N(5, 1) s) -> "
                "yawn_sleepy",
                "sleepy_loop: PlayForDurationFinishFrame(sleepy_loop, N(5, 1) s) -> yawn_sleepy",
                "sleepy_loop_long: PlayForDurationFinishFrame(sleepy_loop, N(10, 2) s) -> "
                "yawn_sleepy",
                "yawn_sleepy: PlayOneLoop(yawn_sleepy) -> weighted",
            }));
  // Draws from 0.0 through 0.3 pick sleepy_loop_long, those above 0.3 through 0.6 pick
  // sleepy_loop, and anything above 0.6 returns to default_sleepy; the above() checks show each
  // cut belongs to the lower range.
  EXPECT_EQ(successorFor(flow, "yawn_sleepy", {0.0}), "sleepy_loop_long");
  EXPECT_EQ(successorFor(flow, "yawn_sleepy", {0.3}), "sleepy_loop_long");
  EXPECT_EQ(successorFor(flow, "yawn_sleepy", {above(0.3)}), "sleepy_loop");
  EXPECT_EQ(successorFor(flow, "yawn_sleepy", {0.6}), "sleepy_loop");
  EXPECT_EQ(successorFor(flow, "yawn_sleepy", {above(0.6)}), "default_sleepy");
}

}  // namespace
}  // namespace app
