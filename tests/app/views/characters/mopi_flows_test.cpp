// The shared flow families of every character: their graphs, their draws, the walk callback and
// the idle decision's log lines.

#include "app/views/characters/mopi_flows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "app/views/characters/mopi_flow_parts.h"
#include "tests/support/app/character_flow_facts.h"
#include "tests/support/app/character_view_test_access.h"
#include "tests/support/app/flow_graph_probe.h"
#include "toolkit/foundation/errors.h"
#include "toolkit/scheduler/virtual_time_loop.h"

namespace app {
namespace {

using testing::CharacterViewTestAccess;

using testing::buildLazyIn;
using testing::CharacterFlowFacts;
using testing::describeAction;
using testing::describeGraph;
using testing::flowFactsFor;
using testing::successorFor;
using testing::switchTarget;
using Lines = std::vector<std::string>;

// The next double toward zero, so below(0.1) is the largest roll that still falls under a bound of
// 0.1; for the positive values used here it is just under `value`.
double below(double value) {
  return std::nextafter(value, 0.0);
}
// The next double toward 1.0, so above(0.3) is the smallest roll past 0.3; it moves upward only
// for values under 1, and only such values are passed in this file.
double above(double value) {
  return std::nextafter(value, 1.0);
}

// Fixture shared by every character type in the typed suite: it fills in that character's flow
// facts and gives the flows a walk callback that counts its calls.
template <typename Character>
struct MopiFlowsTest : ::testing::Test {
  toolkit::VirtualTimeLoop loop;  // captures the debug log
  // Clip names, state names and loop counts that differ between characters; the expected
  // descriptions below are spelled from them so that one test body serves every type.
  CharacterFlowFacts facts = flowFactsFor<Character>();
  int walkRequests = 0;
  // Passed to each flow builder; each time an idle decision picks "walk" it adds one to
  // walkRequests, which the tests compare with the number of walk outcomes they drew.
  WalkRequestCallback countWalks = [this] { ++walkRequests; };

  // Expected text of a default-clip segment whose loop count is drawn as N(mean, 1); segment(5)
  // gives "PlayUntilLoops(default, N(5, 1))".
  std::string segment(int mean) const {
    return "PlayUntilLoops(default, N(" + std::to_string(mean) + ", 1))";
  }
  // Expected text of a clip played for a fixed number of loops and then its outro, which is the
  // shape of the idle and reaction pieces.
  std::string idlePiece(const std::string& clip, int loops) const {
    return "PlayLoopsThenOutro(" + clip + ", " + std::to_string(loops) + ")";
  }
  // Whether the graph, or the graph its "switch" hands over to, reaches an idle decision whose
  // walk outcome calls `countWalks`.
  bool reachesWalkRequest(const FlowMachineRef& machine) {
    // Counting from the current value lets this run after earlier walks in the same test; it holds
    // only if the draw made exactly one request.
    const int before = walkRequests;
    testing::drawWalkAtIdle(machine);
    return walkRequests == before + 1;
  }
};

// Each TYPED_TEST below runs once per class in testing::CharacterClasses, with TypeParam set to
// that class.
TYPED_TEST_SUITE(MopiFlowsTest, testing::CharacterClasses);

// The resting flow plays a default segment, blinks and repeats. After the third and fourth
// segments a "weighted" choice either goes on to the next blink or cuts to the idle decision, and
// the fifth always goes to idle, so a cycle holds three to five segments.
TYPED_TEST(MopiFlowsTest, RestingFlowCyclesThroughThreeToFiveDefaultSegments) {
  const FlowMachineRef flow = TypeParam::createDefaultIdleZimbyFlow(this->countWalks);
  const std::string segment = this->segment(5);
  EXPECT_EQ(describeGraph(flow), (Lines{
                                     "initial: default_1",
                                     "default_1: " + segment + " -> blink_1",
                                     "blink_1: PlayOneLoop(default_blink) -> default_2",
                                     "default_2: " + segment + " -> blink_2",
                                     "blink_2: PlayOneLoop(default_blink) -> default_3",
                                     "default_3: " + segment + " -> weighted",
                                     "blink_3: PlayOneLoop(default_blink) -> default_4",
                                     "default_4: " + segment + " -> weighted",
                                     "blink_4: PlayOneLoop(default_blink) -> default_5",
                                     "default_5: " + segment + " -> idle",
                                     "idle: LazyAction -> default_1",
                                 }));
  // The roll after the third segment: rolls up to and including 0.3 go to idle, so 0.0 and 0.3
  // both end the cycle, while the first double past 0.3 and the largest roll under 1 go on to
  // blink_3.
  EXPECT_EQ(successorFor(flow, "default_3", {0.0}), "idle");
  EXPECT_EQ(successorFor(flow, "default_3", {0.3}), "idle");
  EXPECT_EQ(successorFor(flow, "default_3", {above(0.3)}), "blink_3");
  EXPECT_EQ(successorFor(flow, "default_3", {below(1.0)}), "blink_3");
  // After the fourth segment the bound is 0.5, again inclusive: 0.5 goes to idle and the next
  // double blinks.
  EXPECT_EQ(successorFor(flow, "default_4", {0.5}), "idle");
  EXPECT_EQ(successorFor(flow, "default_4", {above(0.5)}), "blink_4");
}

// The resting decision's four bands are yawn below 0.1, walk from 0.1 through 0.42, idle1 through
// 0.71 and idle2 above, with the upper bounds inclusive; none of its outcomes writes a log line.
TYPED_TEST(MopiFlowsTest, RestingIdleDecisionMeetsItsBoundariesExactlyAndLogsNothing) {
  const FlowMachineRef flow = TypeParam::createDefaultIdleZimbyFlow(this->countWalks);
  const CharacterFlowFacts& facts = this->facts;
  const std::string walk = "PlayUntilLoops(default, 1)";
  const std::string yawn = "PlayOneLoop(" + facts.yawn + ")";
  const std::string idle1 = this->idlePiece(facts.idle1, facts.restingIdle1);
  const std::string idle2 = this->idlePiece(facts.idle2, facts.restingIdle2);
  // A roll on each side of each bound. 0.42000000000000004 and 0.7100000000000001 are the doubles
  // just past 0.42 and 0.71, which the two odds checks after the loop confirm, so 0.42 walks and
  // 0.71 still picks idle1.
  const std::vector<std::pair<double, std::string>> cases = {
      {0.0, yawn},
      {below(0.1), yawn},
      {0.1, walk},
      {0.42, walk},
      {0.42000000000000004, idle1},
      {0.71, idle1},
      {0.7100000000000001, idle2},
      {below(1.0), idle2},
  };
  // Running count of walk outcomes so far. After each case walkRequests must equal it, so a walk
  // outcome calls the callback exactly once and no other outcome calls it.
  int walks = 0;
  for (const auto& [roll, action] : cases) {
    // buildLazyIn builds the lazy action of the "idle" state with this roll, and describeAction
    // renders the action it chose.
    EXPECT_EQ(describeAction(buildLazyIn(flow, "idle", {roll})), action) << roll;
    walks += action == walk ? 1 : 0;
    EXPECT_EQ(this->walkRequests, walks) << roll;
  }
  // The walk and idle1 bounds are stored as the next double past 0.42 and 0.71, so each band ends
  // just after its round value and 0.42 and 0.71 themselves fall in the lower band.
  EXPECT_EQ(kRestingIdleOdds.walkBelow, std::nextafter(0.42, 1.0));
  EXPECT_EQ(kRestingIdleOdds.idle1Below, std::nextafter(0.71, 1.0));
  // The resting decision is silent: none of the eight decisions above left a log line.
  EXPECT_TRUE(this->loop.logLines().empty());
}

// The plain idle flow plays exactly two segments, with a blink between them, before each decision.
// Every decision logs its outcome, roll and canWalk, and a walk adds a second line for its
// request.
TYPED_TEST(MopiFlowsTest, DefaultIdleFlowDecidesAfterTwoSegmentsAndLogsEveryDecision) {
  const FlowMachineRef flow = TypeParam::createDefaultIdleFlow(this->countWalks);
  const CharacterFlowFacts& facts = this->facts;
  EXPECT_EQ(describeGraph(flow), (Lines{
                                     "initial: default_1",
                                     "default_1: " + this->segment(5) + " -> blink",
                                     "blink: PlayOneLoop(default_blink) -> default_2",
                                     "default_2: " + this->segment(5) + " -> idle",
                                     "idle: LazyAction -> default_1",
                                 }));
  const std::string walk = "PlayUntilLoops(default, 1)";
  // Every decision line starts with this prefix, followed by the branch's value name and the roll
  // printed to three decimals.
  const std::string decision = "🎲 " + facts.name + " idle: MopiIdleBranch.";
  const std::string walkLine = "🚶 " + facts.name + " requesting walk from idle state";
  struct Case {
    double roll;
    std::string action;
    Lines log;
  };
  // Bands here are yawn below 0.1, walk from 0.1 up to but not including 0.25, idle1 from 0.25 and
  // idle2 from 0.625 on, so each lower bound is inclusive, unlike the resting flow. below(0.1)
  // still logs "roll=0.100" because three decimals round it up, and 0.18327 logs as 0.183.
  const std::vector<Case> cases = {
      {below(0.1),
       "PlayOneLoop(" + facts.yawn + ")",
       {decision + "yawn (roll=0.100, canWalk=true)"}},
      {0.1, walk, {decision + "walk (roll=0.100, canWalk=true)", walkLine}},
      {0.18327, walk, {decision + "walk (roll=0.183, canWalk=true)", walkLine}},
      {below(0.25), walk, {decision + "walk (roll=0.250, canWalk=true)", walkLine}},
      {0.25,
       this->idlePiece(facts.idle1, facts.defaultIdle1),
       {decision + "idle1 (roll=0.250, canWalk=true)"}},
      {0.5,
       this->idlePiece(facts.idle1, facts.defaultIdle1),
       {decision + "idle1 (roll=0.500, canWalk=true)"}},
      {0.625,
       this->idlePiece(facts.idle2, facts.defaultIdle2),
       {decision + "idle2 (roll=0.625, canWalk=true)"}},
  };
  int walks = 0;
  for (const Case& c : cases) {
    // Cleared for each case, so each case's log holds only the lines of its own decision and is
    // compared alone.
    this->loop.clearLog();
    EXPECT_EQ(describeAction(buildLazyIn(flow, "idle", {c.roll})), c.action) << c.roll;
    EXPECT_EQ(this->loop.logLines(), c.log) << c.roll;
    walks += c.action == walk ? 1 : 0;
    EXPECT_EQ(this->walkRequests, walks) << c.roll;
  }
}

// The plain default flow has no decision: segments drawn around 4 loops alternate with a blink
// without end.
TYPED_TEST(MopiFlowsTest, DefaultFlowLoopsDefaultAndBlinks) {
  EXPECT_EQ(describeGraph(TypeParam::createDefaultFlow()),
            (Lines{
                "initial: default",
                "default: " + this->segment(4) + " -> blink",
                "blink: PlayOneLoop(default_blink) -> default",
            }));
}

// Sleep lasts a drawn duration whose text comes from the facts; then drowsing plays and leads back
// to asleep.
TYPED_TEST(MopiFlowsTest, AsleepFlowSleepsForDrawnSecondsThenDrowses) {
  EXPECT_EQ(describeGraph(TypeParam::createAsleepFlow()),
            (Lines{
                "initial: asleep",
                "asleep: PlayForDurationFinishFrame(asleep, " + this->facts.asleepDuration +
                    ") -> drowsing",
                "drowsing: " + this->facts.drowsing + " -> asleep",
            }));
}

// Each performance plays its piece once, then its "switch" state hands over to the plain idle
// flow. The walk check shows that the flow it hands over to was built with the same callback the
// performance got.
TYPED_TEST(MopiFlowsTest, PerformancesHandOverToTheDefaultIdleFlowWithTheirCallback) {
  const CharacterFlowFacts& facts = this->facts;
  struct Case {
    std::function<FlowMachineRef(WalkRequestCallback)> build;
    std::string state;
    std::string action;
  };
  const std::vector<Case> cases = {
      {TypeParam::createWakingUpThenDefaultIdleFlow, facts.waking,
       "PlayOneLoop(" + facts.waking + ")"},
      {TypeParam::createIdle1ThenDefaultIdleFlow, facts.idle1,
       this->idlePiece(facts.idle1, facts.performedIdle1)},
      {TypeParam::createIdle2ThenDefaultIdleFlow, facts.idle2,
       this->idlePiece(facts.idle2, facts.performedIdle2)},
      {TypeParam::createHappyThenDefaultIdleFlow, "happy", this->idlePiece("happy", facts.happy)},
      {TypeParam::createExcitedThenDefaultIdleFlow, "excited",
       this->idlePiece("excited", facts.excited)},
      {TypeParam::createSadThenDefaultIdleFlow, "sad", this->idlePiece("sad", facts.sad)},
      {TypeParam::createAngryThenDefaultIdleFlow, "angry", this->idlePiece("angry", facts.angry)},
      {TypeParam::createConfusedThenDefaultIdleFlow, "confused",
       this->idlePiece("confused", facts.confused)},
      {TypeParam::createSurprisedThenDefaultIdleFlow, "surprised",
       this->idlePiece("surprised", facts.surprised)},
      {TypeParam::createCelebratoryThenDefaultIdleFlow, "celebratory",
       this->idlePiece("celebratory", facts.celebratory)},
  };
  // Built with no callback. The comparison below still matches because a graph description holds
  // no callback; reachesWalkRequest checks separately that the callback came through.
  const Lines defaultIdle = describeGraph(TypeParam::createDefaultIdleFlow(nullptr));
  for (const Case& c : cases) {
    // Names the failing performance in any failure message from this iteration.
    SCOPED_TRACE(c.state);
    const FlowMachineRef flow = c.build(this->countWalks);
    EXPECT_EQ(describeGraph(flow), (Lines{
                                       "initial: " + c.state,
                                       c.state + ": " + c.action + " -> switch",
                                       "switch: RequestFlow",
                                   }));
    EXPECT_EQ(describeGraph(switchTarget(flow)), defaultIdle);
    EXPECT_TRUE(this->reachesWalkRequest(flow));
  }
}

// Three reactions share the shape happy → switch but hand over to different flows: the resting
// idle flow with the callback, the plain default flow, and, after happy_surprised, the eating idle
// loop.
TYPED_TEST(MopiFlowsTest, HappyReactionsHandOverToTheirTargets) {
  const std::string happy = this->idlePiece("happy", this->facts.happy);
  const Lines reaction = {"initial: happy", "happy: " + happy + " -> switch",
                          "switch: RequestFlow"};

  const FlowMachineRef toResting = TypeParam::createHappyThenDefaultIdleZimbyFlow(this->countWalks);
  EXPECT_EQ(describeGraph(toResting), reaction);
  EXPECT_EQ(describeGraph(switchTarget(toResting)),
            describeGraph(TypeParam::createDefaultIdleZimbyFlow(nullptr)));
  // Only the resting hand-over leads to an idle decision, so only it is checked for reaching the
  // callback.
  EXPECT_TRUE(this->reachesWalkRequest(toResting));

  const FlowMachineRef toDefault = TypeParam::createHappyThenDefaultFlow();
  EXPECT_EQ(describeGraph(toDefault), reaction);
  EXPECT_EQ(describeGraph(switchTarget(toDefault)), describeGraph(TypeParam::createDefaultFlow()));

  const FlowMachineRef toEating = TypeParam::createHappySurprisedFlow();
  EXPECT_EQ(
      describeGraph(toEating),
      (Lines{"initial: happy_surprised",
             "happy_surprised: " + this->idlePiece("happy_surprised", this->facts.happySurprised) +
                 " -> switch",
             "switch: RequestFlow"}));
  EXPECT_EQ(describeGraph(switchTarget(toEating)),
            describeGraph(TypeParam::createEatingIdleFlow()));
}

// Each plain loop is a single state that plays its clip with PlayLoop and names no successor, so
// the graph never leaves it.
TYPED_TEST(MopiFlowsTest, PlainLoopsPlayOneClipWithoutEnd) {
  const std::vector<std::pair<std::function<FlowMachineRef()>, std::string>> cases = {
      {TypeParam::createHappyFlow, "happy"},
      {TypeParam::createExcitedFlow, "excited"},
      {TypeParam::createSadFlow, "sad"},
      {TypeParam::createAngryFlow, "angry"},
      {TypeParam::createConfusedFlow, "confused"},
      {TypeParam::createSurprisedFlow, "surprised"},
      {TypeParam::createEatingIdleFlow, "eating_idle"},
      {TypeParam::createEatingSurprisedFlow, "eating_surprised"},
      {TypeParam::createWalkingLeftFlow, this->facts.walkLeft},
      {TypeParam::createRunningFlow, this->facts.run},
  };
  // For clip "happy" the expected graph is "initial: happy" followed by "happy: PlayLoop(happy)".
  for (const auto& [build, clip] : cases) {
    EXPECT_EQ(describeGraph(build()),
              (Lines{"initial: " + clip, clip + ": PlayLoop(" + clip + ")"}));
  }
}

// Eating plays eating_layer_1 for the character's number of bites, then its chewing action under a
// state name taken from the facts, then hands over to the plain default flow.
TYPED_TEST(MopiFlowsTest, EatingBitesChewsThenHandsOverToTheDefaultFlow) {
  const CharacterFlowFacts& facts = this->facts;
  const FlowMachineRef flow = TypeParam::createEatingFlow();
  EXPECT_EQ(describeGraph(flow), (Lines{
                                     "initial: eating_layer_1",
                                     "eating_layer_1: PlayUntilLoops(eating_layer_1, " +
                                         std::to_string(facts.bites) + ") -> " + facts.chewingState,
                                     facts.chewingState + ": " + facts.chewing + " -> switch",
                                     "switch: RequestFlow",
                                 }));
  EXPECT_EQ(describeGraph(switchTarget(flow)), describeGraph(TypeParam::createDefaultFlow()));
}

// Walking alternates drawn walk segments with a walk blink. The offset variant starts in an intro
// state that plays one offset pass and then joins the same segment–blink loop, which never returns
// to the intro.
TYPED_TEST(MopiFlowsTest, WalkingFamiliesDrawEveryWalkPhaseAndBlink) {
  const CharacterFlowFacts& facts = this->facts;
  // Shared tail of the drawn-count segments, N(4, 1), appended after the clip name.
  const std::string drawn = ", N(4, 1))";
  EXPECT_EQ(describeGraph(TypeParam::createWalkingFlow()),
            (Lines{
                "initial: " + facts.walk,
                facts.walk + ": PlayUntilLoops(" + facts.walk + drawn + " -> blink",
                "blink: PlayOneLoop(" + facts.walkBlink + ") -> " + facts.walk,
            }));
  EXPECT_EQ(describeGraph(TypeParam::createWalkingOffsetFlow()),
            (Lines{
                "initial: " + facts.walkOffsetIntro,
                facts.walkOffsetIntro + ": PlayUntilLoops(" + facts.walkOffset + ", 1) -> blink",
                facts.walkOffset + ": PlayUntilLoops(" + facts.walkOffset + drawn + " -> blink",
                "blink: PlayOneLoop(" + facts.walkBlinkOffset + ") -> " + facts.walkOffset,
            }));
  // A normal value far below zero (about 4 - 37) still walks one loop pass.
  const FlowMachineRef walking = TypeParam::createWalkingFlow();
  EXPECT_EQ(describeAction(buildLazyIn(walking, facts.walk, {1e-300, 0.5})),
            "PlayUntilLoops(" + facts.walk + ", 1)");
}

// Both running flows play five passes of their run clip and then hand over to the matching walking
// flow, offset to offset.
TYPED_TEST(MopiFlowsTest, RunningFamiliesRunFivePassesThenWalk) {
  const CharacterFlowFacts& facts = this->facts;
  // This builder is called on an instance, unlike the static builders, so a default-constructed
  // view is made for it.
  const TypeParam view{};
  const FlowMachineRef thenWalking = view.createRunningThenWalkingFlowWithCallback();
  EXPECT_EQ(describeGraph(thenWalking),
            (Lines{
                "initial: " + facts.run,
                facts.run + ": PlayUntilLoops(" + facts.run + ", 5) -> switch",
                "switch: RequestFlow",
            }));
  EXPECT_EQ(describeGraph(switchTarget(thenWalking)),
            describeGraph(TypeParam::createWalkingFlow()));

  const FlowMachineRef thenOffset = TypeParam::createRunningOffsetThenWalkingOffsetFlow();
  EXPECT_EQ(describeGraph(thenOffset),
            (Lines{
                "initial: " + facts.runOffset,
                facts.runOffset + ": PlayUntilLoops(" + facts.runOffset + ", 5) -> switch",
                "switch: RequestFlow",
            }));
  EXPECT_EQ(describeGraph(switchTarget(thenOffset)),
            describeGraph(TypeParam::createWalkingOffsetFlow()));
}

// Every clip that any state of any family can play, its idle decision's outcomes included.
void collectClips(const FlowMachineRef& machine, std::set<std::string>& clips, int depth = 0) {
  // Visits each state's action. When the action is a hand-over, the graph it requests is walked
  // too, one level deeper.
  for (const auto& [name, state] : machine->states) {
    std::vector<FlowActionRef> actions{state.action};
    // A lazy state has no fixed action, so it is replaced by the actions it builds from four
    // rolls, 0.05, 0.2, 0.5 and 0.9, which fall in the yawn, walk, idle1 and idle2 bands of both
    // idle decisions.
    if (dynamic_cast<const LazyAction*>(state.action.get()) != nullptr) {
      actions.clear();
      for (double roll : {0.05, 0.2, 0.5, 0.9}) {
        actions.push_back(testing::buildLazy(state.action, {roll, 0.0}));
      }
    }
    for (const FlowActionRef& action : actions) {
      if (const auto* a = dynamic_cast<const PlayUntilLoops*>(action.get())) {
        clips.insert(a->clip);
      } else if (const auto* a = dynamic_cast<const PlayLoop*>(action.get())) {
        clips.insert(a->clip);
      } else if (const auto* a = dynamic_cast<const PlayLoopsThenOutro*>(action.get())) {
        clips.insert(a->clip);
      } else if (const auto* a = dynamic_cast<const PlayForDurationFinishFrame*>(action.get())) {
        clips.insert(a->clip);
      } else if (dynamic_cast<const RequestFlow*>(action.get()) != nullptr && depth < 2) {
        collectClips(switchTarget(machine, name), clips, depth + 1);
      }
    }
  }
}

// Builds the flow of every MopiFlowType for the character, gathers the clips those flows can play,
// and requires each clip to be in the character's clip table with a loop longer than zero.
TYPED_TEST(MopiFlowsTest, EveryClipTheFlowsPlayStandsInTheCharactersTable) {
  const TypeParam view{};
  std::set<std::string> clips;
  for (MopiFlowType type : kMopiFlowTypes) {
    collectClips(CharacterViewTestAccess::makeFlowFor(view, type, this->countWalks), clips);
  }
  for (const std::string& clip : clips) {
    const SpriteClip* found = this->facts.clips->find(clip);
    EXPECT_TRUE(found != nullptr && found->loop->length() > 0) << clip;
  }
  // A floor on distinct clips, so a collector that stopped finding clips cannot pass by checking
  // nothing.
  EXPECT_GE(clips.size(), 25u);
}

// Building a flow makes no decision: across every flow type the callback stays uncalled and
// nothing is logged, because decisions happen only when a lazy action is built.
TYPED_TEST(MopiFlowsTest, BuildingNeverCallsTheWalkCallback) {
  const TypeParam view{};
  for (MopiFlowType type : kMopiFlowTypes) {
    CharacterViewTestAccess::makeFlowFor(view, type, this->countWalks);
  }
  EXPECT_EQ(this->walkRequests, 0);
  EXPECT_TRUE(this->loop.logLines().empty());
}

// How often each outcome action comes out of many decisions, drawn from a seeded generator so
// that the counts are the same on every run.
std::map<std::string, double> outcomeShares(const FlowMachineRef& flow) {
  // Each of the 20000 decisions adds 1/20000 to its outcome's entry, so the entries are fractions
  // that sum to about 1.
  constexpr int kDecisions = 20000;
  const FlowContext context =
      testing::probeContext(std::make_shared<toolkit::RandomGenerator>(20240611));
  // The flow must have an "idle" state holding a LazyAction: at() throws when the state is
  // missing, and the reference dynamic_cast throws std::bad_cast when the action is of another
  // kind.
  const auto& lazy = dynamic_cast<const LazyAction&>(*flow->states.at("idle").action);
  std::map<std::string, double> shares;
  for (int i = 0; i < kDecisions; ++i) {
    shares[describeAction(lazy.builder(context))] += 1.0 / kDecisions;
  }
  return shares;
}

// Over 20000 seeded decisions, each outcome of both idle decisions must land within 0.015 of its
// share, and the walk callback must fire once per walk.
TYPED_TEST(MopiFlowsTest, IdleDecisionsComeOutNearTheirShares) {
  const CharacterFlowFacts& facts = this->facts;
  const std::string yawn = "PlayOneLoop(" + facts.yawn + ")";
  const std::string walk = "PlayUntilLoops(default, 1)";
  struct Case {
    FlowMachineRef flow;
    std::map<std::string, double> expected;
  };
  // The shares are the band widths. For the resting flow, walk is 0.42 − 0.1 = 0.32 and idle1 is
  // 0.71 − 0.42 = 0.29; for the plain flow, walk is 0.25 − 0.1 = 0.15 and idle1 is 0.625 − 0.25 =
  // 0.375.
  const std::vector<Case> cases = {
      {TypeParam::createDefaultIdleZimbyFlow(this->countWalks),
       {{yawn, 0.10},
        {walk, 0.32},
        {this->idlePiece(facts.idle1, facts.restingIdle1), 0.29},
        {this->idlePiece(facts.idle2, facts.restingIdle2), 0.29}}},
      {TypeParam::createDefaultIdleFlow(this->countWalks),
       {{yawn, 0.10},
        {walk, 0.15},
        {this->idlePiece(facts.idle1, facts.defaultIdle1), 0.375},
        {this->idlePiece(facts.idle2, facts.defaultIdle2), 0.375}}},
  };
  for (const Case& c : cases) {
    // Reset for each case, since both flows share the fixture's callback.
    this->walkRequests = 0;
    const auto shares = outcomeShares(c.flow);
    // Same size as the expected map, so no outcome beyond the four named ones ever came out.
    ASSERT_EQ(shares.size(), c.expected.size());
    for (const auto& [action, share] : c.expected) {
      EXPECT_NEAR(shares.at(action), share, 0.015) << action;
    }
    // One walk request per walk outcome.
    EXPECT_NEAR(this->walkRequests, 20000 * shares.at(walk), 0.5);
  }
}

// A family takes some of its state names from the profile; one that meets another state's name
// would silently replace that state.
TEST(MopiFlowsOfAProfile, AStateNameThatIsAlreadyTakenIsAnArgumentErrorWhenTheGraphIsBuilt) {
  // Two clashes: the chewing state is named "switch", the name of the eating flow's own hand-over
  // state, and the walk-offset intro takes the walk-offset state's name.
  auto profile = std::make_shared<MopiFlowProfile>();
  profile->eating.bites = 2;
  profile->eating.chewing = playOneLoop("chewing");
  profile->eating.chewingState = "switch";
  profile->locomotion.walkOffset = "walking_offset";
  profile->locomotion.walkOffsetIntro = "walking_offset";
  profile->locomotion.walkBlinkOffset = "walking_blink_offset";
  const std::pair<std::function<FlowMachineRef()>, std::string> cases[] = {
      {[&] { return MopiFlows::createEatingFlow(profile); },
       R"(Flow graph "eating_layer_1" has two states named "switch")"},
      {[&] { return MopiFlows::createWalkingOffsetFlow(profile); },
       R"(Flow graph "walking_offset" has two states named "walking_offset")"},
  };
  for (const auto& [build, message] : cases) {
    // Each build must throw ArgumentError naming the graph by its initial state and giving the
    // doubled name; a build that returns a graph instead counts as a failure.
    try {
      build();
      ADD_FAILURE() << "built: " << message;
    } catch (const toolkit::ArgumentError& error) {
      EXPECT_EQ(error.message(), message);
    }
  }
  // With distinct names both graphs build, each with its three states.
  profile->eating.chewingState = "chewing";
  profile->locomotion.walkOffsetIntro = "walking_offset_intro";
  EXPECT_EQ(MopiFlows::createEatingFlow(profile)->states.size(), 3u);
  EXPECT_EQ(MopiFlows::createWalkingOffsetFlow(profile)->states.size(), 3u);
}

}  // namespace
}  // namespace app
