#pragma once

#include <array>
#include <string>
#include <string_view>

namespace app {

// The behaviours a character can be asked to show, in their fixed index order (the flow-type
// mapping and the shell's choice of opening line switch on it).
enum class MopiFlowType {
  defaultIdle,
  defaultIdleZimby,
  sleepyYawn,
  happyThenDefaultIdle,
  happyIdleZimby,
  happy,
  happyThenDefault,
  asleep,
  excitedThenDefaultIdle,
  excited,
  sadThenDefaultIdle,
  sad,
  angryThenDefaultIdle,
  angry,
  confusedThenDefaultIdle,
  confused,
  wakingUp,
  idle1ThenDefaultIdle,
  idle2ThenDefaultIdle,
  defaultOnly,
  celebratoryThenDefaultIdle,
  walking,
  walkingOffset,
  walkingLeft,
  walkingAlt,
  walkingLeftAlt,
  running,
  runningThenWalking,
  runningOffsetThenWalkingOffset,
  eatingIdle,
  eatingSurprised,
  eating,
  happySurprised,
  surprisedThenDefaultIdle,
  surprised,
};

inline constexpr int kMopiFlowTypeCount = static_cast<int>(MopiFlowType::surprised) + 1;
static_assert(kMopiFlowTypeCount == 35);
static_assert(static_cast<int>(MopiFlowType::walking) == 21);
static_assert(static_cast<int>(MopiFlowType::walkingLeft) == 23);

inline constexpr std::array<MopiFlowType, kMopiFlowTypeCount> kMopiFlowTypes = [] {
  std::array<MopiFlowType, kMopiFlowTypeCount> values{};
  for (int index = 0; index < kMopiFlowTypeCount; ++index) {
    values[index] = static_cast<MopiFlowType>(index);
  }
  return values;
}();

constexpr int indexOf(MopiFlowType type) {
  return static_cast<int>(type);
}
// The bare value name ("walkingLeft").
std::string_view valueName(MopiFlowType type);
// "MopiFlowType.walkingLeft".
std::string toString(MopiFlowType type);

}  // namespace app
