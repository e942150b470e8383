#pragma once

#include <functional>

#include "app/core/animations/flow_machine.h"
#include "app/views/characters/mopi_flow_profile.h"
#include "app/views/characters/mopi_idle_branch.h"

namespace app {

// Asks the companion for a walk; called synchronously from the idle decision, returns at once.
using WalkRequestCallback = std::function<void()>;

// The idle decision's thresholds: a draw below `yawnBelow` yawns, else below `walkBelow` walks,
// else below `idle1Below` performs idle piece 1, else idle piece 2.
struct IdleOdds {
  double yawnBelow;
  double walkBelow;
  double idle1Below;
};

// 10 / 32 / 29 / 29 %. The upper bounds are the doubles next above 0.42 and 0.71 (the sums of the
// shares in double arithmetic), so a draw of exactly 0.42 walks and one of 0.71 gives idle1.
inline constexpr IdleOdds kRestingIdleOdds{0.1, 0.42000000000000004, 0.7100000000000001};
// 10 / 15 / 37.5 / 37.5 %.
inline constexpr IdleOdds kDefaultIdleOdds{0.1, 0.25, 0.625};

// The flow families that all characters share, each written once and told apart by the
// character's profile. Every call returns a new graph; nothing is called while building (the walk
// callback in particular), and a "switch" state builds its target only when it is entered, from
// the same profile and with the callback the family was given.
class MopiFlows {
 public:
  static MopiIdleBranch chooseIdleBranch(const IdleOdds& odds, double roll);

  // Idling.
  static FlowMachineRef createDefaultIdleZimbyFlow(const MopiFlowProfileRef& profile,
                                                   WalkRequestCallback onWalkRequested);
  static FlowMachineRef createDefaultIdleFlow(const MopiFlowProfileRef& profile,
                                              WalkRequestCallback onWalkRequested);
  static FlowMachineRef createDefaultFlow();
  static FlowMachineRef createAsleepFlow(const MopiFlowProfileRef& profile);
  static FlowMachineRef createWakingUpThenDefaultIdleFlow(const MopiFlowProfileRef& profile,
                                                          WalkRequestCallback onWalkRequested);
  static FlowMachineRef createIdle1ThenDefaultIdleFlow(const MopiFlowProfileRef& profile,
                                                       WalkRequestCallback onWalkRequested);
  static FlowMachineRef createIdle2ThenDefaultIdleFlow(const MopiFlowProfileRef& profile,
                                                       WalkRequestCallback onWalkRequested);

  // Plain loops, the same for every character.
  static FlowMachineRef createHappyFlow();
  static FlowMachineRef createExcitedFlow();
  static FlowMachineRef createSadFlow();
  static FlowMachineRef createAngryFlow();
  static FlowMachineRef createConfusedFlow();
  static FlowMachineRef createSurprisedFlow();
  static FlowMachineRef createEatingIdleFlow();
  static FlowMachineRef createEatingSurprisedFlow();

  // Reactions that hand over.
  static FlowMachineRef createHappyThenDefaultIdleFlow(const MopiFlowProfileRef& profile,
                                                       WalkRequestCallback onWalkRequested);
  static FlowMachineRef createHappyThenDefaultIdleZimbyFlow(const MopiFlowProfileRef& profile,
                                                            WalkRequestCallback onWalkRequested);
  static FlowMachineRef createHappyThenDefaultFlow(const MopiFlowProfileRef& profile);
  static FlowMachineRef createExcitedThenDefaultIdleFlow(const MopiFlowProfileRef& profile,
                                                         WalkRequestCallback onWalkRequested);
  static FlowMachineRef createSadThenDefaultIdleFlow(const MopiFlowProfileRef& profile,
                                                     WalkRequestCallback onWalkRequested);
  static FlowMachineRef createAngryThenDefaultIdleFlow(const MopiFlowProfileRef& profile,
                                                       WalkRequestCallback onWalkRequested);
  static FlowMachineRef createConfusedThenDefaultIdleFlow(const MopiFlowProfileRef& profile,
                                                          WalkRequestCallback onWalkRequested);
  static FlowMachineRef createSurprisedThenDefaultIdleFlow(const MopiFlowProfileRef& profile,
                                                           WalkRequestCallback onWalkRequested);
  static FlowMachineRef createCelebratoryThenDefaultIdleFlow(const MopiFlowProfileRef& profile,
                                                             WalkRequestCallback onWalkRequested);
  static FlowMachineRef createHappySurprisedFlow(const MopiFlowProfileRef& profile);
  static FlowMachineRef createEatingFlow(const MopiFlowProfileRef& profile);

  // Walking and running.
  static FlowMachineRef createWalkingFlow(const MopiFlowProfileRef& profile);
  static FlowMachineRef createWalkingOffsetFlow(const MopiFlowProfileRef& profile);
  static FlowMachineRef createWalkingLeftFlow(const MopiFlowProfileRef& profile);
  static FlowMachineRef createRunningFlow(const MopiFlowProfileRef& profile);
  static FlowMachineRef createRunningThenWalkingFlow(const MopiFlowProfileRef& profile);
  static FlowMachineRef createRunningOffsetThenWalkingOffsetFlow(const MopiFlowProfileRef& profile);
};

}  // namespace app
