/*
 * Gives each character view class static graph builders that pass the character's flow profile to
 * the shared families in MopiFlows, plus the switch that turns a requested MopiFlowType into one
 * of them. Control comes from MopiCharacterViewState, which calls _makeFlowFor on the view
 * whenever the flow type or revision changes. _makeFlowFor picks a builder, and builders that take
 * a WalkRequestCallback forward it into graphs that reach an idle state able to ask for a walk.
 * Builders needing per-character data read it through _profile(); the one family not shared comes
 * from Character::createSleepyYawnFlow.
 */
#pragma once

#include <string>

#include "app/views/characters/mopi_flow_type.h"
#include "app/views/characters/mopi_flows.h"
#include "toolkit/foundation/errors.h"

namespace app {

namespace testing {
// Declared here so the test helper can be named a friend below and reach the private _makeFlowFor
// and _profile.
struct CharacterViewTestAccess;
}

// Declared here only so it can be named a friend; the state calls the private _makeFlowFor on the
// view.
template <typename W>
class MopiCharacterViewState;

// The flow builders of a character view class and its flow-type mapping, written once for all
// characters. `Character` supplies `_flowProfile()` (its parameters of the shared families) and
// its own `createSleepyYawnFlow()`; the builders are then static operations of the character
// class (`RimolaWidget::createDefaultIdleFlow`), each returning a new graph.
template <typename Character>
class MopiFlowBuilders {
 public:
  // The callback is taken by value and moved into the family, whose "idle" state calls it when its
  // drawn roll picks a walk.
  static FlowMachineRef createDefaultIdleFlow(WalkRequestCallback onWalkRequested) {
    return MopiFlows::createDefaultIdleFlow(_profile(), std::move(onWalkRequested));
  }
  // Same, but the resting family's idle decision uses kRestingIdleOdds and the profile's
  // restingIdleLoops, and writes no log lines.
  static FlowMachineRef createDefaultIdleZimbyFlow(WalkRequestCallback onWalkRequested) {
    return MopiFlows::createDefaultIdleZimbyFlow(_profile(), std::move(onWalkRequested));
  }
  // Takes no profile: the family plays only "default" and "default_blink", so every character gets
  // the same graph.
  static FlowMachineRef createDefaultFlow() { return MopiFlows::createDefaultFlow(); }
  // The sleep length is drawn around the profile's asleepMeanSeconds, and the drowsing action
  // between sleeps is the profile's own.
  static FlowMachineRef createAsleepFlow() { return MopiFlows::createAsleepFlow(_profile()); }
  // Plays the profile's wakingClip once, then its "switch" state builds a fresh default idle graph
  // that carries the callback.
  static FlowMachineRef createWakingUpThenDefaultIdleFlow(WalkRequestCallback onWalkRequested) {
    return MopiFlows::createWakingUpThenDefaultIdleFlow(_profile(), std::move(onWalkRequested));
  }
  // Plays idle1Clip for performedIdleLoops.idle1 passes and its outro, then hands over to the
  // default idle family; the idle2 builder below does the same with idle2.
  static FlowMachineRef createIdle1ThenDefaultIdleFlow(WalkRequestCallback onWalkRequested) {
    return MopiFlows::createIdle1ThenDefaultIdleFlow(_profile(), std::move(onWalkRequested));
  }
  static FlowMachineRef createIdle2ThenDefaultIdleFlow(WalkRequestCallback onWalkRequested) {
    return MopiFlows::createIdle2ThenDefaultIdleFlow(_profile(), std::move(onWalkRequested));
  }

  // These loop families take no profile: each repeats one fixed clip name with no exit of its own.
  static FlowMachineRef createHappyFlow() { return MopiFlows::createHappyFlow(); }
  static FlowMachineRef createExcitedFlow() { return MopiFlows::createExcitedFlow(); }
  static FlowMachineRef createSadFlow() { return MopiFlows::createSadFlow(); }
  static FlowMachineRef createAngryFlow() { return MopiFlows::createAngryFlow(); }
  static FlowMachineRef createConfusedFlow() { return MopiFlows::createConfusedFlow(); }
  static FlowMachineRef createSurprisedFlow() { return MopiFlows::createSurprisedFlow(); }
  static FlowMachineRef createEatingIdleFlow() { return MopiFlows::createEatingIdleFlow(); }
  static FlowMachineRef createEatingSurprisedFlow() {
    return MopiFlows::createEatingSurprisedFlow();
  }

  // The reaction itself does not use the callback; it is captured in the builder that makes the
  // default idle graph when "switch" is entered.
  static FlowMachineRef createHappyThenDefaultIdleFlow(WalkRequestCallback onWalkRequested) {
    return MopiFlows::createHappyThenDefaultIdleFlow(_profile(), std::move(onWalkRequested));
  }
  // Hands over to the resting (zimby) idle family instead of the default idle one.
  static FlowMachineRef createHappyThenDefaultIdleZimbyFlow(WalkRequestCallback onWalkRequested) {
    return MopiFlows::createHappyThenDefaultIdleZimbyFlow(_profile(), std::move(onWalkRequested));
  }
  // Hands over to the default family, which has no idle decision, so no callback is taken.
  static FlowMachineRef createHappyThenDefaultFlow() {
    return MopiFlows::createHappyThenDefaultFlow(_profile());
  }
  // This and the five reaction builders after it differ only in clip name and reactionLoops field;
  // each plays its passes and outro, then builds a default idle graph.
  static FlowMachineRef createExcitedThenDefaultIdleFlow(WalkRequestCallback onWalkRequested) {
    return MopiFlows::createExcitedThenDefaultIdleFlow(_profile(), std::move(onWalkRequested));
  }
  static FlowMachineRef createSadThenDefaultIdleFlow(WalkRequestCallback onWalkRequested) {
    return MopiFlows::createSadThenDefaultIdleFlow(_profile(), std::move(onWalkRequested));
  }
  static FlowMachineRef createAngryThenDefaultIdleFlow(WalkRequestCallback onWalkRequested) {
    return MopiFlows::createAngryThenDefaultIdleFlow(_profile(), std::move(onWalkRequested));
  }
  static FlowMachineRef createConfusedThenDefaultIdleFlow(WalkRequestCallback onWalkRequested) {
    return MopiFlows::createConfusedThenDefaultIdleFlow(_profile(), std::move(onWalkRequested));
  }
  static FlowMachineRef createSurprisedThenDefaultIdleFlow(WalkRequestCallback onWalkRequested) {
    return MopiFlows::createSurprisedThenDefaultIdleFlow(_profile(), std::move(onWalkRequested));
  }
  static FlowMachineRef createCelebratoryThenDefaultIdleFlow(WalkRequestCallback onWalkRequested) {
    return MopiFlows::createCelebratoryThenDefaultIdleFlow(_profile(), std::move(onWalkRequested));
  }
  // After the happy_surprised passes and outro it switches to the eating-idle loop, not to an idle
  // family.
  static FlowMachineRef createHappySurprisedFlow() {
    return MopiFlows::createHappySurprisedFlow(_profile());
  }
  // Plays eating.bites passes of "eating_layer_1", then the profile's chewing state, then hands
  // over to the default family.
  static FlowMachineRef createEatingFlow() { return MopiFlows::createEatingFlow(_profile()); }

  // Alternates a drawn number of walk passes with one walkBlink pass, with no exit.
  static FlowMachineRef createWalkingFlow() { return MopiFlows::createWalkingFlow(_profile()); }
  // Starts at walkOffsetIntro, which plays walkOffset once before the first blink, then alternates
  // drawn passes and blinks as the plain walking family does.
  static FlowMachineRef createWalkingOffsetFlow() {
    return MopiFlows::createWalkingOffsetFlow(_profile());
  }
  static FlowMachineRef createWalkingLeftFlow() {
    return MopiFlows::createWalkingLeftFlow(_profile());
  }
  // One run clip that repeats with no hand-over.
  static FlowMachineRef createRunningFlow() { return MopiFlows::createRunningFlow(_profile()); }
  // Called on the view; nothing of the view enters the graph.
  FlowMachineRef createRunningThenWalkingFlowWithCallback() const {
    // Five passes of the run clip, then a fresh walking graph built from the same profile.
    return MopiFlows::createRunningThenWalkingFlow(_profile());
  }
  // The offset counterpart: five passes of runOffset, then the walking-offset graph, entered at
  // its intro state.
  static FlowMachineRef createRunningOffsetThenWalkingOffsetFlow() {
    return MopiFlows::createRunningOffsetThenWalkingOffsetFlow(_profile());
  }

 private:
  // The view's state builds its graphs here.
  friend class MopiCharacterViewState<Character>;
  friend struct testing::CharacterViewTestAccess;

  // The graph for a requested behaviour; `onWalkRequested` goes to the families that can ask for
  // a walk or hand over to one that can. `walkingAlt` and `walkingLeftAlt` are `walking` and
  // `walkingLeft`.
  FlowMachineRef _makeFlowFor(MopiFlowType flowType, WalkRequestCallback onWalkRequested) const;

  // Read at every call, so each builder gets whatever Character::_flowProfile() returns at that
  // moment; nothing here caches it.
  static const MopiFlowProfileRef& _profile() { return Character::_flowProfile(); }
};

// Maps each enumerator to one builder and returns a new graph each time; families that cannot
// reach an idle decision ignore onWalkRequested.
template <typename Character>
FlowMachineRef MopiFlowBuilders<Character>::_makeFlowFor(
    MopiFlowType flowType, WalkRequestCallback onWalkRequested) const {
  switch (flowType) {
    case MopiFlowType::defaultIdle:
      return createDefaultIdleFlow(onWalkRequested);
    case MopiFlowType::defaultIdleZimby:
      return createDefaultIdleZimbyFlow(onWalkRequested);
    case MopiFlowType::sleepyYawn:
      // The one case the character class builds itself instead of a shared MopiFlows family.
      return Character::createSleepyYawnFlow();
    case MopiFlowType::happyThenDefaultIdle:
      return createHappyThenDefaultIdleFlow(onWalkRequested);
    case MopiFlowType::happyIdleZimby:
      return createHappyThenDefaultIdleZimbyFlow(onWalkRequested);
    case MopiFlowType::happy:
      return createHappyFlow();
    case MopiFlowType::happyThenDefault:
      return createHappyThenDefaultFlow();
    case MopiFlowType::asleep:
      return createAsleepFlow();
    case MopiFlowType::excitedThenDefaultIdle:
      return createExcitedThenDefaultIdleFlow(onWalkRequested);
    case MopiFlowType::excited:
      return createExcitedFlow();
    case MopiFlowType::sadThenDefaultIdle:
      return createSadThenDefaultIdleFlow(onWalkRequested);
    case MopiFlowType::sad:
      return createSadFlow();
    case MopiFlowType::angryThenDefaultIdle:
      return createAngryThenDefaultIdleFlow(onWalkRequested);
    case MopiFlowType::angry:
      return createAngryFlow();
    case MopiFlowType::confusedThenDefaultIdle:
      return createConfusedThenDefaultIdleFlow(onWalkRequested);
    case MopiFlowType::confused:
      return createConfusedFlow();
    case MopiFlowType::wakingUp:
      return createWakingUpThenDefaultIdleFlow(onWalkRequested);
    case MopiFlowType::idle1ThenDefaultIdle:
      return createIdle1ThenDefaultIdleFlow(onWalkRequested);
    case MopiFlowType::idle2ThenDefaultIdle:
      return createIdle2ThenDefaultIdleFlow(onWalkRequested);
    case MopiFlowType::defaultOnly:
      return createDefaultFlow();
    case MopiFlowType::celebratoryThenDefaultIdle:
      return createCelebratoryThenDefaultIdleFlow(onWalkRequested);
    case MopiFlowType::walking:
    case MopiFlowType::walkingAlt:
      return createWalkingFlow();
    case MopiFlowType::walkingOffset:
      return createWalkingOffsetFlow();
    case MopiFlowType::walkingLeft:
    case MopiFlowType::walkingLeftAlt:
      return createWalkingLeftFlow();
    case MopiFlowType::running:
      return createRunningFlow();
    case MopiFlowType::runningThenWalking:
      // The only case that calls a member rather than a static builder; _makeFlowFor being const
      // lets it be called on the const view.
      return createRunningThenWalkingFlowWithCallback();
    case MopiFlowType::runningOffsetThenWalkingOffset:
      return createRunningOffsetThenWalkingOffsetFlow();
    case MopiFlowType::eatingIdle:
      return createEatingIdleFlow();
    case MopiFlowType::eatingSurprised:
      return createEatingSurprisedFlow();
    case MopiFlowType::eating:
      return createEatingFlow();
    case MopiFlowType::happySurprised:
      return createHappySurprisedFlow();
    case MopiFlowType::surprisedThenDefaultIdle:
      return createSurprisedThenDefaultIdleFlow(onWalkRequested);
    case MopiFlowType::surprised:
      return createSurprisedFlow();
  }
  // Reached only for a value outside the listed enumerators, such as one cast from an int; indexOf
  // supplies its number, so a cast from 40 gives "Unknown flow type 40".
  throw toolkit::ArgumentError("Unknown flow type " + std::to_string(indexOf(flowType)));
}

}  // namespace app
