/*
 * Builds the shared animation graphs from the parts in mopi_flow_parts.h and a character's
 * MopiFlowProfile. Idle families run drawn passes of "default" with blinks between, then an "idle"
 * state whose LazyAction rolls once per entry, picks yawn, walk or one of two idle pieces through
 * chooseIdleBranch, and on a walk calls the caller's callback. Reaction and performance families
 * play their clip, then enter a "switch" state whose requestFlow holds a builder, so the next
 * graph is made only when the switch is reached. Each call returns a new graph; the profile is
 * shared by pointer and captured in those builders.
 */
#include "app/views/characters/mopi_flows.h"

#include "app/views/characters/mopi_flow_parts.h"
#include "toolkit/foundation/debug_log.h"
#include "toolkit/foundation/number_format.h"

namespace app {

namespace {

// Mean passes of "default" per segment in both idle families, drawn with kDrawStdDev; the
// default-only family uses kDefaultFlowSegmentMean.
constexpr double kDefaultSegmentMean = 5.0;
constexpr double kDefaultFlowSegmentMean = 4.0;
// Mean drawn walk passes between blinks, in both walking families.
constexpr double kWalkPhaseMean = 4.0;
constexpr double kDrawStdDev = 1.0;
// Spread, in seconds, of the sleep length around the profile's asleepMeanSeconds.
constexpr double kSleepStdDev = 2.0;
// Passes of the run clip before the running families hand over to walking.
constexpr int kRunningPasses = 5;

// Whether an idle decision writes debug lines: the resting family's is silent, the default
// family's writes.
enum class DecisionLog { silent, written };

FlowActionRef defaultSegment(double mean) {
  return playDrawnLoops("default", mean, kDrawStdDev);
}

FlowActionRef blink() {
  return playOneLoop("default_blink");
}

// canWalk=true is fixed text; the roll is printed with three decimals, e.g. 0.417.
void logDecision(const MopiFlowProfile& profile, MopiIdleBranch branch, double roll) {
  toolkit::debugLog("🎲 " + profile.name + " idle: " + toString(branch) +
                    " (roll=" + toolkit::formatFixed(roll, 3) + ", canWalk=true)");
}

// The "idle" state's action: draws the outcome at every entry and plays it. On a walk the callback
// runs before the one pass of "default" starts.
FlowActionRef idleDecision(MopiFlowProfileRef profile, IdleOdds odds, IdlePieceLoops loops,
                           DecisionLog log, WalkRequestCallback onWalkRequested) {
  // The roll happens inside the lambda, so each entry to "idle" draws anew; captures are by value,
  // so the action holds its own share of the profile and its own callback.
  return std::make_shared<const LazyAction>(
      [profile = std::move(profile), odds, loops, log,
       onWalkRequested = std::move(onWalkRequested)](const FlowContext& context) -> FlowActionRef {
        const double roll = MopiMath::getRandomDouble(*context.random, 0.0, 1.0);
        const MopiIdleBranch branch = MopiFlows::chooseIdleBranch(odds, roll);
        if (log == DecisionLog::written) {
          logDecision(*profile, branch, roll);
        }
        switch (branch) {
          case MopiIdleBranch::yawn:
            return playOneLoop(profile->yawnClip);
          case MopiIdleBranch::walk:
            if (log == DecisionLog::written) {
              toolkit::debugLog("🚶 " + profile->name + " requesting walk from idle state");
            }
            // An empty callback is allowed; the walk branch then only plays one pass of "default".
            if (onWalkRequested) {
              onWalkRequested();
            }
            return playUntilLoops("default", 1);
          case MopiIdleBranch::idle1:
            // The pass count comes from the IdlePieceLoops the family passed in, then the piece's
            // outro plays.
            return playLoopsThenOutro(profile->idle1Clip, loops.idle1);
          case MopiIdleBranch::idle2:
            return playLoopsThenOutro(profile->idle2Clip, loops.idle2);
        }
        // Reached only if branch holds a value outside the four enumerators; it plays one pass of
        // "default" as the walk branch does.
        return playUntilLoops("default", 1);
      });
}

// One clip that repeats until the flow is replaced.
FlowMachineRef loopFlow(const std::string& clip) {
  // The clip name serves as both the initial state and the only state's name.
  return makeFlowMachine(clip, {{clip, stateWithoutNext(playLoop(clip))}});
}

// A performance, then "switch" to the graph `target` builds when it is entered.
FlowMachineRef performanceThen(const std::string& state, FlowActionRef performance,
                               MachineBuilder target) {
  // The performance state takes the given name and the hand-over state is always "switch", so a
  // performance named "switch" makes makeFlowMachine throw.
  return makeFlowMachine(state, {
                                    {state, stateWithNext(std::move(performance), "switch")},
                                    {"switch", stateWithoutNext(requestFlow(std::move(target)))},
                                });
}

FlowMachineRef reactionThen(const std::string& clip, int loops, MachineBuilder target) {
  // E.g. clip "sad" with 3 loops: three passes of "sad", its outro, then the graph target builds.
  return performanceThen(clip, playLoopsThenOutro(clip, loops), std::move(target));
}

MachineBuilder defaultIdleTarget(MopiFlowProfileRef profile, WalkRequestCallback onWalkRequested) {
  // Builds a new default idle graph each time the switch is reached, passing it a copy of the
  // captured callback.
  return [profile = std::move(profile), onWalkRequested = std::move(onWalkRequested)] {
    return MopiFlows::createDefaultIdleFlow(profile, onWalkRequested);
  };
}

FlowMachineRef reactionThenDefaultIdle(const MopiFlowProfileRef& profile, const std::string& clip,
                                       int loops, WalkRequestCallback onWalkRequested) {
  return reactionThen(clip, loops, defaultIdleTarget(profile, std::move(onWalkRequested)));
}

}  // namespace

// The odds are cut points checked in order; with cuts 0.1, 0.3 and 0.7 a roll of 0.05 is a yawn,
// 0.25 a walk, 0.5 idle1 and 0.9 idle2. A roll equal to a cut goes to the next branch, and a cut
// below an earlier one leaves its branch unreachable.
MopiIdleBranch MopiFlows::chooseIdleBranch(const IdleOdds& odds, double roll) {
  if (roll < odds.yawnBelow) {
    return MopiIdleBranch::yawn;
  }
  if (roll < odds.walkBelow) {
    return MopiIdleBranch::walk;
  }
  if (roll < odds.idle1Below) {
    return MopiIdleBranch::idle1;
  }
  return MopiIdleBranch::idle2;
}

FlowMachineRef MopiFlows::createDefaultIdleZimbyFlow(const MopiFlowProfileRef& profile,
                                                     WalkRequestCallback onWalkRequested) {
  const double mean = kDefaultSegmentMean;
  // Five drawn "default" segments with blinks between; default_3 goes to "idle" with weight 0.3
  // and default_4 with weight 0.5, default_5 goes there outright, and after the decision the cycle
  // restarts at default_1.
  return makeFlowMachine(
      "default_1",
      {
          {"default_1", stateWithNext(defaultSegment(mean), "blink_1")},
          {"blink_1", stateWithNext(blink(), "default_2")},
          {"default_2", stateWithNext(defaultSegment(mean), "blink_2")},
          {"blink_2", stateWithNext(blink(), "default_3")},
          {"default_3",
           stateWithWeightedNext(defaultSegment(mean), {{"idle", 0.3}, {"blink_3", 0.7}})},
          {"blink_3", stateWithNext(blink(), "default_4")},
          {"default_4",
           stateWithWeightedNext(defaultSegment(mean), {{"idle", 0.5}, {"blink_4", 0.5}})},
          {"blink_4", stateWithNext(blink(), "default_5")},
          {"default_5", stateWithNext(defaultSegment(mean), "idle")},
          {"idle", stateWithNext(idleDecision(profile, kRestingIdleOdds, profile->restingIdleLoops,
                                              DecisionLog::silent, std::move(onWalkRequested)),
                                 "default_1")},
      });
}

FlowMachineRef MopiFlows::createDefaultIdleFlow(const MopiFlowProfileRef& profile,
                                                WalkRequestCallback onWalkRequested) {
  const double mean = kDefaultSegmentMean;
  // A shorter cycle than the resting family: two segments around one blink, then the logged idle
  // decision, then back to default_1.
  return makeFlowMachine(
      "default_1",
      {
          {"default_1", stateWithNext(defaultSegment(mean), "blink")},
          {"blink", stateWithNext(blink(), "default_2")},
          {"default_2", stateWithNext(defaultSegment(mean), "idle")},
          {"idle", stateWithNext(idleDecision(profile, kDefaultIdleOdds, profile->defaultIdleLoops,
                                              DecisionLog::written, std::move(onWalkRequested)),
                                 "default_1")},
      });
}

FlowMachineRef MopiFlows::createDefaultFlow() {
  // No idle state, so this family cannot ask for a walk; segments draw around
  // kDefaultFlowSegmentMean passes with one blink between.
  return makeFlowMachine(
      "default", {
                     {"default", stateWithNext(defaultSegment(kDefaultFlowSegmentMean), "blink")},
                     {"blink", stateWithNext(blink(), "default")},
                 });
}

FlowMachineRef MopiFlows::createAsleepFlow(const MopiFlowProfileRef& profile) {
  // Alternates a drawn sleep of whole seconds with the profile's drowsing action, with no exit;
  // with asleepMeanSeconds 8 most sleeps fall between 6 and 10 seconds.
  return makeFlowMachine(
      "asleep",
      {
          {"asleep",
           stateWithNext(
               playForDuration("asleep", drawnSeconds(profile->asleepMeanSeconds, kSleepStdDev)),
               "drowsing")},
          {"drowsing", stateWithNext(profile->drowsing, "asleep")},
      });
}

FlowMachineRef MopiFlows::createWakingUpThenDefaultIdleFlow(const MopiFlowProfileRef& profile,
                                                            WalkRequestCallback onWalkRequested) {
  // The waking clip is both the state name and the clip, played once.
  return performanceThen(profile->wakingClip, playOneLoop(profile->wakingClip),
                         defaultIdleTarget(profile, std::move(onWalkRequested)));
}

FlowMachineRef MopiFlows::createIdle1ThenDefaultIdleFlow(const MopiFlowProfileRef& profile,
                                                         WalkRequestCallback onWalkRequested) {
  // Uses performedIdleLoops rather than the counts the idle decision uses, so a requested idle
  // piece can run a different number of passes.
  return reactionThenDefaultIdle(profile, profile->idle1Clip, profile->performedIdleLoops.idle1,
                                 std::move(onWalkRequested));
}

FlowMachineRef MopiFlows::createIdle2ThenDefaultIdleFlow(const MopiFlowProfileRef& profile,
                                                         WalkRequestCallback onWalkRequested) {
  return reactionThenDefaultIdle(profile, profile->idle2Clip, profile->performedIdleLoops.idle2,
                                 std::move(onWalkRequested));
}

FlowMachineRef MopiFlows::createHappyFlow() {
  return loopFlow("happy");
}
FlowMachineRef MopiFlows::createExcitedFlow() {
  return loopFlow("excited");
}
FlowMachineRef MopiFlows::createSadFlow() {
  return loopFlow("sad");
}
FlowMachineRef MopiFlows::createAngryFlow() {
  return loopFlow("angry");
}
FlowMachineRef MopiFlows::createConfusedFlow() {
  return loopFlow("confused");
}
FlowMachineRef MopiFlows::createSurprisedFlow() {
  return loopFlow("surprised");
}
FlowMachineRef MopiFlows::createEatingIdleFlow() {
  return loopFlow("eating_idle");
}

// A `PlayLoop` never finishes, so the surprise lasts until the flow is replaced and no hand-over
// state would ever be entered.
FlowMachineRef MopiFlows::createEatingSurprisedFlow() {
  return loopFlow("eating_surprised");
}

FlowMachineRef MopiFlows::createHappyThenDefaultIdleFlow(const MopiFlowProfileRef& profile,
                                                         WalkRequestCallback onWalkRequested) {
  return reactionThenDefaultIdle(profile, "happy", profile->reactionLoops.happy,
                                 std::move(onWalkRequested));
}

FlowMachineRef MopiFlows::createHappyThenDefaultIdleZimbyFlow(const MopiFlowProfileRef& profile,
                                                              WalkRequestCallback onWalkRequested) {
  // The profile is copied and the callback moved into the builder, so the zimby graph is made with
  // them when "switch" is entered.
  return reactionThen("happy", profile->reactionLoops.happy,
                      [profile, onWalkRequested = std::move(onWalkRequested)] {
                        return createDefaultIdleZimbyFlow(profile, onWalkRequested);
                      });
}

FlowMachineRef MopiFlows::createHappyThenDefaultFlow(const MopiFlowProfileRef& profile) {
  return reactionThen("happy", profile->reactionLoops.happy, [] { return createDefaultFlow(); });
}

FlowMachineRef MopiFlows::createExcitedThenDefaultIdleFlow(const MopiFlowProfileRef& profile,
                                                           WalkRequestCallback onWalkRequested) {
  return reactionThenDefaultIdle(profile, "excited", profile->reactionLoops.excited,
                                 std::move(onWalkRequested));
}

FlowMachineRef MopiFlows::createSadThenDefaultIdleFlow(const MopiFlowProfileRef& profile,
                                                       WalkRequestCallback onWalkRequested) {
  return reactionThenDefaultIdle(profile, "sad", profile->reactionLoops.sad,
                                 std::move(onWalkRequested));
}

FlowMachineRef MopiFlows::createAngryThenDefaultIdleFlow(const MopiFlowProfileRef& profile,
                                                         WalkRequestCallback onWalkRequested) {
  return reactionThenDefaultIdle(profile, "angry", profile->reactionLoops.angry,
                                 std::move(onWalkRequested));
}

FlowMachineRef MopiFlows::createConfusedThenDefaultIdleFlow(const MopiFlowProfileRef& profile,
                                                            WalkRequestCallback onWalkRequested) {
  return reactionThenDefaultIdle(profile, "confused", profile->reactionLoops.confused,
                                 std::move(onWalkRequested));
}

FlowMachineRef MopiFlows::createSurprisedThenDefaultIdleFlow(const MopiFlowProfileRef& profile,
                                                             WalkRequestCallback onWalkRequested) {
  return reactionThenDefaultIdle(profile, "surprised", profile->reactionLoops.surprised,
                                 std::move(onWalkRequested));
}

FlowMachineRef MopiFlows::createCelebratoryThenDefaultIdleFlow(
    const MopiFlowProfileRef& profile, WalkRequestCallback onWalkRequested) {
  return reactionThenDefaultIdle(profile, "celebratory", profile->reactionLoops.celebratory,
                                 std::move(onWalkRequested));
}

FlowMachineRef MopiFlows::createHappySurprisedFlow(const MopiFlowProfileRef& profile) {
  // Ends in the eating-idle loop, which has no exit, rather than in an idle family.
  return reactionThen("happy_surprised", profile->reactionLoops.happySurprised,
                      [] { return createEatingIdleFlow(); });
}

FlowMachineRef MopiFlows::createEatingFlow(const MopiFlowProfileRef& profile) {
  // The chewing state's name comes from the profile, so it must differ from "eating_layer_1" and
  // "switch", or makeFlowMachine throws.
  return makeFlowMachine(
      "eating_layer_1",
      {
          {"eating_layer_1", stateWithNext(playUntilLoops("eating_layer_1", profile->eating.bites),
                                           profile->eating.chewingState)},
          {profile->eating.chewingState, stateWithNext(profile->eating.chewing, "switch")},
          {"switch", stateWithoutNext(requestFlow([] { return createDefaultFlow(); }))},
      });
}

FlowMachineRef MopiFlows::createWalkingFlow(const MopiFlowProfileRef& profile) {
  const LocomotionClips& clips = profile->locomotion;
  // The walk clip also names the first state; a draw of 4 plays four walk passes, one blink pass,
  // then draws again.
  return makeFlowMachine(
      clips.walk,
      {
          {clips.walk,
           stateWithNext(playDrawnLoops(clips.walk, kWalkPhaseMean, kDrawStdDev), "blink")},
          {"blink", stateWithNext(playOneLoop(clips.walkBlink), clips.walk)},
      });
}

FlowMachineRef MopiFlows::createWalkingOffsetFlow(const MopiFlowProfileRef& profile) {
  const LocomotionClips& clips = profile->locomotion;
  // The intro plays exactly one walkOffset pass before the first blink and is not entered again;
  // afterwards the cycle runs between walkOffset and "blink".
  return makeFlowMachine(
      clips.walkOffsetIntro,
      {
          {clips.walkOffsetIntro, stateWithNext(playUntilLoops(clips.walkOffset, 1), "blink")},
          {clips.walkOffset,
           stateWithNext(playDrawnLoops(clips.walkOffset, kWalkPhaseMean, kDrawStdDev), "blink")},
          {"blink", stateWithNext(playOneLoop(clips.walkBlinkOffset), clips.walkOffset)},
      });
}

FlowMachineRef MopiFlows::createWalkingLeftFlow(const MopiFlowProfileRef& profile) {
  return loopFlow(profile->locomotion.walkLeft);
}

FlowMachineRef MopiFlows::createRunningFlow(const MopiFlowProfileRef& profile) {
  return loopFlow(profile->locomotion.run);
}

FlowMachineRef MopiFlows::createRunningThenWalkingFlow(const MopiFlowProfileRef& profile) {
  const std::string& run = profile->locomotion.run;
  // Five run passes, then "switch" builds a walking graph from the same profile.
  return performanceThen(run, playUntilLoops(run, kRunningPasses),
                         [profile] { return createWalkingFlow(profile); });
}

FlowMachineRef MopiFlows::createRunningOffsetThenWalkingOffsetFlow(
    const MopiFlowProfileRef& profile) {
  const std::string& runOffset = profile->locomotion.runOffset;
  // Same as above with the offset clips, handing over to the walking-offset graph at its intro
  // state.
  return performanceThen(runOffset, playUntilLoops(runOffset, kRunningPasses),
                         [profile] { return createWalkingOffsetFlow(profile); });
}

}  // namespace app
