#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "app/core/animations/flow_actions.h"
#include "app/core/animations/flow_machine.h"
#include "app/core/utility/mopi_math.h"

namespace app {

// The pieces the characters' flow families are built from, so that a family reads like its table
// of states.

using FlowStateList = std::initializer_list<std::pair<std::string, StateDef>>;

// A graph whose states keep the order given. Two states of one name are an argument error.
FlowMachineRef makeFlowMachine(std::string initial, FlowStateList states);

StateDef stateWithNext(FlowActionRef action, std::string next);
// Leaves by a weighted draw over the listed successors, in their order.
StateDef stateWithWeightedNext(FlowActionRef action, WeightMap weights);
// Ends the flow when its action finishes ("switch" states, endless loops).
StateDef stateWithoutNext(FlowActionRef action);

FlowActionRef playLoop(std::string clip);
FlowActionRef playOneLoop(std::string clip);
FlowActionRef playUntilLoops(std::string clip, int loops);
FlowActionRef playLoopsThenOutro(std::string clip, int loops);
FlowActionRef playForDuration(std::string clip, DurationFunction durationFn);
FlowActionRef requestFlow(MachineBuilder builder);

// At every entry, draws the loop passes as a rounded normal value of at least 1 and plays them.
FlowActionRef playDrawnLoops(std::string clip, double mean, double stdDev);
// A duration of whole seconds: a rounded normal value of at least 1.
DurationFunction drawnSeconds(double mean, double stdDev);
// A duration of 5 to 11 whole seconds, each equally likely.
DurationFunction fiveToElevenSeconds();

}  // namespace app
