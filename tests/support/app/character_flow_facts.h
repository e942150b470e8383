#pragma once

// What the flow families of each character are made of, transcribed from the tables that
// describe them, for typed tests over the three character classes.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <type_traits>

#include "app/views/characters/fusto_widget.h"
#include "app/views/characters/oblin_widget.h"
#include "app/views/characters/rimola_widget.h"
#include "tests/support/app/character_view_test_access.h"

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

// The column of each character in the facts below.
template <typename Character>
constexpr std::size_t factColumn() {
  if constexpr (std::is_same_v<Character, RimolaWidget>) {
    return 0;
  } else if constexpr (std::is_same_v<Character, OblinWidget>) {
    return 1;
  } else {
    static_assert(std::is_same_v<Character, FustoWidget>);
    return 2;
  }
}

// One row a fact, with the values of Rimola, Oblin and Fusto in turn, as the tables of the
// families give them.
template <typename Character>
CharacterFlowFacts flowFactsFor() {
  using Text = std::array<const char*, 3>;
  using Count = std::array<int, 3>;
  constexpr std::size_t column = factColumn<Character>();
  return {
      .name = Text{"Rimola", "Oblin", "Fusto"}[column],
      .clips = CharacterViewTestAccess::clips<Character>(),
      .yawn = Text{"yawn_daytime", "yawn_daytime", "yawn"}[column],
      .idle1 = Text{"idle_1", "idle_1", "ocarina"}[column],
      .idle2 = Text{"idle_2", "idle_2", "hackysack"}[column],
      .restingIdle1 = Count{5, 5, 6}[column],
      .restingIdle2 = Count{3, 10, 10}[column],
      .defaultIdle1 = Count{5, 5, 4}[column],
      .defaultIdle2 = Count{3, 10, 6}[column],
      .performedIdle1 = Count{4, 7, 7}[column],
      .performedIdle2 = Count{3, 25, 25}[column],
      .waking = Text{"waking_up", "waking_up", "wakeup"}[column],
      .asleepDuration = Text{"N(12, 2) s", "N(12, 2) s", "N(16, 2) s"}[column],
      .drowsing = Text{"PlayOneLoop(drowsing)", "PlayOneLoop(drowsing)",
                       "PlayUntilLoops(drowsing, 3)"}[column],
      .happy = Count{3, 4, 1}[column],
      .excited = Count{6, 3, 3}[column],
      .sad = Count{5, 10, 5}[column],
      .angry = Count{3, 3, 2}[column],
      .confused = Count{1, 4, 6}[column],
      .surprised = Count{6, 6, 6}[column],
      .celebratory = Count{3, 5, 1}[column],
      .happySurprised = Count{3, 3, 3}[column],
      .bites = Count{3, 3, 1}[column],
      .chewingState = Text{"eating_chewing", "eating_chewing", "chewing"}[column],
      .chewing = Text{"PlayUntilLoops(eating_chewing, 1)", "PlayUntilLoops(eating_chewing, 1)",
                      "PlayLoopsThenOutro(chewing, 7)"}[column],
      .walk = Text{"walking", "walking", "walk"}[column],
      .walkBlink = Text{"walking_blinking", "walking_blinking", "walk_withblink"}[column],
      .walkOffset = Text{"walking_offset", "walking_offset", "walk_offset"}[column],
      .walkOffsetIntro =
          Text{"walking_offset_intro", "walking_offset_intro", "walk_offset_intro"}[column],
      .walkBlinkOffset = Text{"walking_blinking_offset", "walking_blinking_offset",
                              "walk_withblink_offset"}[column],
      .walkLeft = Text{"walking_left", "walking_left", "walk_left"}[column],
      .run = Text{"running", "running", "run"}[column],
      .runOffset = Text{"running_offset", "running_offset", "run_offset"}[column],
  };
}

using CharacterClasses = ::testing::Types<RimolaWidget, OblinWidget, FustoWidget>;

}  // namespace app::testing
