/*
 * Gives each MopiFlowType its name text: a table of names in the enum's index order, read by index
 * in valueName and prefixed with the enum name in toString.
 */
#include "app/views/characters/mopi_flow_type.h"

namespace app {

namespace {
// Looked up by index, so entries must follow the enum's order exactly; more than
// kMopiFlowTypeCount entries fails to compile.
constexpr std::array<std::string_view, kMopiFlowTypeCount> kNames = {
    "defaultIdle",
    "defaultIdleZimby",
    "sleepyYawn",
    "happyThenDefaultIdle",
    "happyIdleZimby",
    "happy",
    "happyThenDefault",
    "asleep",
    "excitedThenDefaultIdle",
    "excited",
    "sadThenDefaultIdle",
    "sad",
    "angryThenDefaultIdle",
    "angry",
    "confusedThenDefaultIdle",
    "confused",
    "wakingUp",
    "idle1ThenDefaultIdle",
    "idle2ThenDefaultIdle",
    "defaultOnly",
    "celebratoryThenDefaultIdle",
    "walking",
    "walkingOffset",
    "walkingLeft",
    "walkingAlt",
    "walkingLeftAlt",
    "running",
    "runningThenWalking",
    "runningOffsetThenWalkingOffset",
    "eatingIdle",
    "eatingSurprised",
    "eating",
    "happySurprised",
    "surprisedThenDefaultIdle",
    "surprised",
};
}  // namespace

std::string_view valueName(MopiFlowType type) {
  // at() throws std::out_of_range for an index outside the table, e.g. a value cast from 35.
  return kNames.at(indexOf(type));
}

std::string toString(MopiFlowType type) {
  return "MopiFlowType." + std::string(valueName(type));
}

}  // namespace app
