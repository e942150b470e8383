#pragma once

#include <memory>
#include <string>

#include "app/core/animations/flow_machine.h"

namespace app {

// Loop passes of a character's two idle pieces in one family.
struct IdlePieceLoops {
  int idle1 = 0;
  int idle2 = 0;
};

// Loop passes of each reaction before its exit.
struct ReactionLoops {
  int happy = 0;
  int excited = 0;
  int sad = 0;
  int angry = 0;
  int confused = 0;
  int surprised = 0;
  int celebratory = 0;
  int happySurprised = 0;
};

// The clip (and state) names of a character's walking and running families.
struct LocomotionClips {
  std::string walk;
  std::string walkBlink;
  std::string walkOffset;
  std::string walkOffsetIntro;  // a state name only: it plays `walkOffset`
  std::string walkBlinkOffset;
  std::string walkLeft;
  std::string run;
  std::string runOffset;
};

// How a character eats: its bites, then a chewing state of its own name and action.
struct EatingPlay {
  int bites = 0;  // loop passes of "eating_layer_1"
  std::string chewingState;
  FlowActionRef chewing;
};

// Everything in which one character's flow families differ from another's, where the families
// share one graph. The sleepy-yawn family is each character's own and is not described here.
struct MopiFlowProfile {
  std::string name;  // as the idle decision's log lines name the character
  std::string yawnClip;
  std::string idle1Clip;
  std::string idle2Clip;
  IdlePieceLoops restingIdleLoops;    // the idle decision of the resting (zimby) family
  IdlePieceLoops defaultIdleLoops;    // the idle decision of the default idle family
  IdlePieceLoops performedIdleLoops;  // the idle-piece-then-default-idle families
  std::string wakingClip;
  double asleepMeanSeconds = 0;
  FlowActionRef drowsing;
  ReactionLoops reactionLoops;
  EatingPlay eating;
  LocomotionClips locomotion;
};

using MopiFlowProfileRef = std::shared_ptr<const MopiFlowProfile>;

// What Rimola and Oblin both eat and walk by: their clip tables name these clips alike.
extern const EatingPlay kThreeBitesThenOneChew;
extern const LocomotionClips kWalkingAndRunningClips;

}  // namespace app
