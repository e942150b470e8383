#pragma once

// What the flow families of each character are made of, transcribed from the tables that
// describe them, for typed tests over the three character classes.

#include <gtest/gtest.h>

#include <string>

#include "app/views/characters/fusto_widget.h"
#include "app/views/characters/oblin_widget.h"
#include "app/views/characters/rimola_widget.h"

namespace app::testing {

struct CharacterFlowFacts {
  std::string name;
  ClipTableRef clips;
  std::string yawn;
  std::string idle1;
  std::string idle2;
  int restingIdle1;  // the idle decision of the resting (zimby) family
  int restingIdle2;
  int defaultIdle1;  // the idle decision of the default idle family
  int defaultIdle2;
  int performedIdle1;  // the idle-piece-then-default-idle families
  int performedIdle2;
  std::string waking;
  std::string asleepDuration;
  std::string drowsing;
  // Loop passes of each reaction.
  int happy;
  int excited;
  int sad;
  int angry;
  int confused;
  int surprised;
  int celebratory;
  int happySurprised;
  int bites;
  std::string chewingState;
  std::string chewing;
  std::string walk;
  std::string walkBlink;
  std::string walkOffset;
  std::string walkOffsetIntro;
  std::string walkBlinkOffset;
  std::string walkLeft;
  std::string run;
  std::string runOffset;
};

template <typename Character>
CharacterFlowFacts flowFactsFor();

template <>
inline CharacterFlowFacts flowFactsFor<RimolaWidget>() {
  return {
      .name = "Rimola",
      .clips = RimolaWidget::_clips(),
      .yawn = "yawn_daytime",
      .idle1 = "idle_1",
      .idle2 = "idle_2",
      .restingIdle1 = 5,
      .restingIdle2 = 3,
      .defaultIdle1 = 5,
      .defaultIdle2 = 3,
      .performedIdle1 = 4,
      .performedIdle2 = 3,
      .waking = "waking_up",
      .asleepDuration = "N(12, 2) s",
      .drowsing = "PlayOneLoop(drowsing)",
      .happy = 3,
      .excited = 6,
      .sad = 5,
      .angry = 3,
      .confused = 1,
      .surprised = 6,
      .celebratory = 3,
      .happySurprised = 3,
      .bites = 3,
      .chewingState = "eating_chewing",
      .chewing = "PlayUntilLoops(eating_chewing, 1)",
      .walk = "walking",
      .walkBlink = "walking_blinking",
      .walkOffset = "walking_offset",
      .walkOffsetIntro = "walking_offset_intro",
      .walkBlinkOffset = "walking_blinking_offset",
      .walkLeft = "walking_left",
      .run = "running",
      .runOffset = "running_offset",
  };
}

template <>
inline CharacterFlowFacts flowFactsFor<OblinWidget>() {
  return {
      .name = "Oblin",
      .clips = OblinWidget::_clips(),
      .yawn = "yawn_daytime",
      .idle1 = "idle_1",
      .idle2 = "idle_2",
      .restingIdle1 = 5,
      .restingIdle2 = 10,
      .defaultIdle1 = 5,
      .defaultIdle2 = 10,
      .performedIdle1 = 7,
      .performedIdle2 = 25,
      .waking = "waking_up",
      .asleepDuration = "N(12, 2) s",
      .drowsing = "PlayOneLoop(drowsing)",
      .happy = 4,
      .excited = 3,
      .sad = 10,
      .angry = 3,
      .confused = 4,
      .surprised = 6,
      .celebratory = 5,
      .happySurprised = 3,
      .bites = 3,
      .chewingState = "eating_chewing",
      .chewing = "PlayUntilLoops(eating_chewing, 1)",
      .walk = "walking",
      .walkBlink = "walking_blinking",
      .walkOffset = "walking_offset",
      .walkOffsetIntro = "walking_offset_intro",
      .walkBlinkOffset = "walking_blinking_offset",
      .walkLeft = "walking_left",
      .run = "running",
      .runOffset = "running_offset",
  };
}

template <>
inline CharacterFlowFacts flowFactsFor<FustoWidget>() {
  return {
      .name = "Fusto",
      .clips = FustoWidget::_clips(),
      .yawn = "yawn",
      .idle1 = "ocarina",
      .idle2 = "hackysack",
      .restingIdle1 = 6,
      .restingIdle2 = 10,
      .defaultIdle1 = 4,
      .defaultIdle2 = 6,
      .performedIdle1 = 7,
      .performedIdle2 = 25,
      .waking = "wakeup",
      .asleepDuration = "N(16, 2) s",
      .drowsing = "PlayUntilLoops(drowsing, 3)",
      .happy = 1,
      .excited = 3,
      .sad = 5,
      .angry = 2,
      .confused = 6,
      .surprised = 6,
      .celebratory = 1,
      .happySurprised = 3,
      .bites = 1,
      .chewingState = "chewing",
      .chewing = "PlayLoopsThenOutro(chewing, 7)",
      .walk = "walk",
      .walkBlink = "walk_withblink",
      .walkOffset = "walk_offset",
      .walkOffsetIntro = "walk_offset_intro",
      .walkBlinkOffset = "walk_withblink_offset",
      .walkLeft = "walk_left",
      .run = "run",
      .runOffset = "run_offset",
  };
}

using CharacterClasses = ::testing::Types<RimolaWidget, OblinWidget, FustoWidget>;

}  // namespace app::testing
