#pragma once

// Reads flow graphs for tests: describes states and actions as text, and runs the functions a
// graph holds (lazy builders, duration functions, successor functions) with chosen draws, without
// playing anything.

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/animations/flow_actions.h"
#include "app/core/animations/flow_machine.h"
#include "tests/support/toolkit/scripted_random_generator.h"
#include "toolkit/foundation/number_format.h"

namespace app::testing {

// The first draw of a normal value that makes it exactly mean + stdDev (with a second draw of 0):
// sqrt(-2 ln u1) = 1.
inline const double kOneStdDevAbove = std::exp(-0.5);

inline std::shared_ptr<toolkit::testing::ScriptedRandomGenerator> scriptedDraws(
    std::vector<double> doubles, std::vector<int> ints = {}) {
  return std::make_shared<toolkit::testing::ScriptedRandomGenerator>(std::move(doubles),
                                                                     std::move(ints));
}

inline FlowContext probeContext(std::shared_ptr<toolkit::RandomGenerator> random) {
  return FlowContext{nullptr, 1.0, std::move(random), FlowRouter{}};
}

inline const StateDef& stateOf(const FlowMachineRef& machine, const std::string& name) {
  return machine->states.at(name);
}

// Builds a lazy action's real action with the given draws.
inline FlowActionRef buildLazy(const FlowActionRef& action, std::vector<double> doubles) {
  const auto* lazy = dynamic_cast<const LazyAction*>(action.get());
  if (lazy == nullptr) {
    return nullptr;
  }
  return lazy->builder(probeContext(scriptedDraws(std::move(doubles))));
}

inline FlowActionRef buildLazyIn(const FlowMachineRef& machine, const std::string& state,
                                 std::vector<double> doubles) {
  return buildLazy(stateOf(machine, state).action, std::move(doubles));
}

// The successor chosen by a state's successor function for the given draws.
inline std::optional<std::string> successorFor(const FlowMachineRef& machine,
                                               const std::string& state,
                                               std::vector<double> doubles) {
  return stateOf(machine, state).nextFn(probeContext(scriptedDraws(std::move(doubles))));
}

// The graph a "switch" state hands over to.
inline FlowMachineRef switchTarget(const FlowMachineRef& machine,
                                   const std::string& state = "switch") {
  const auto* request = dynamic_cast<const RequestFlow*>(stateOf(machine, state).action.get());
  return request == nullptr ? nullptr : request->builder();
}

// Draws the walk outcome at the graph's idle decision, or at that of the graph its "switch" hands
// over to; does nothing for a graph that reaches neither.
inline void drawWalkAtIdle(const FlowMachineRef& machine) {
  if (machine->states.contains("idle")) {
    buildLazyIn(machine, "idle", {0.2});
  } else if (machine->states.contains("switch")) {
    drawWalkAtIdle(switchTarget(machine));
  }
}

inline std::string describeDuration(const DurationFunction& durationFn) {
  const auto atMean = scriptedDraws({0.0, 0.0}, {0});
  const auto first =
      std::chrono::duration_cast<std::chrono::seconds>(durationFn(probeContext(atMean))).count();
  if (atMean->intsDrawn() == 1 && atMean->doublesDrawn() == 0) {
    const auto atTop = scriptedDraws({}, {atMean->intBoundsAsked().front() - 1});
    const auto last =
        std::chrono::duration_cast<std::chrono::seconds>(durationFn(probeContext(atTop))).count();
    return "U(" + std::to_string(first) + ", " + std::to_string(last) + ") s";
  }
  const auto above = std::chrono::duration_cast<std::chrono::seconds>(
                         durationFn(probeContext(scriptedDraws({kOneStdDevAbove, 0.0}))))
                         .count();
  return "N(" + std::to_string(first) + ", " + std::to_string(above - first) + ") s";
}

inline std::string describeAction(const FlowActionRef& action);

// A lazy action that draws a loop count reads "PlayUntilLoops(clip, N(mean, stdDev))"; any other
// lazy action (the idle decision) reads "LazyAction".
inline std::string describeLazy(const LazyAction& lazy) {
  const auto atMean = scriptedDraws({0.0, 0.0});
  const FlowActionRef built = lazy.builder(probeContext(atMean));
  const auto* loops = dynamic_cast<const PlayUntilLoops*>(built.get());
  if (atMean->doublesDrawn() != 2 || loops == nullptr) {
    return "LazyAction";
  }
  const FlowActionRef above = lazy.builder(probeContext(scriptedDraws({kOneStdDevAbove, 0.0})));
  const int stdDev = dynamic_cast<const PlayUntilLoops&>(*above).loops - loops->loops;
  return "PlayUntilLoops(" + loops->clip + ", N(" + std::to_string(loops->loops) + ", " +
         std::to_string(stdDev) + "))";
}

inline std::string describeAction(const FlowActionRef& action) {
  if (const auto* a = dynamic_cast<const PlayLoop*>(action.get())) {
    return "PlayLoop(" + a->clip + ")";
  }
  if (const auto* a = dynamic_cast<const PlayOneLoop*>(action.get())) {
    return "PlayOneLoop(" + a->clip + ")";
  }
  if (const auto* a = dynamic_cast<const PlayUntilLoops*>(action.get())) {
    return "PlayUntilLoops(" + a->clip + ", " + std::to_string(a->loops) + ")";
  }
  if (const auto* a = dynamic_cast<const PlayLoopsThenOutro*>(action.get())) {
    return "PlayLoopsThenOutro(" + a->clip + ", " + std::to_string(a->loops) + ")";
  }
  if (const auto* a = dynamic_cast<const PlayForDurationFinishFrame*>(action.get())) {
    return "PlayForDurationFinishFrame(" + a->clip + ", " + describeDuration(a->durationFn) + ")";
  }
  if (const auto* a = dynamic_cast<const LazyAction*>(action.get())) {
    return describeLazy(*a);
  }
  if (dynamic_cast<const RequestFlow*>(action.get()) != nullptr) {
    return "RequestFlow";
  }
  return "?";
}

// "initial: name", then one line per state in order: "name: action -> next", "-> weighted" for a
// successor function, nothing for no successor.
inline std::vector<std::string> describeGraph(const FlowMachineRef& machine) {
  std::vector<std::string> lines{"initial: " + machine->initial};
  for (const auto& [name, state] : machine->states) {
    std::string line = name + ": " + describeAction(state.action);
    if (state.nextFn) {
      line += " -> weighted";
    } else if (state.next) {
      line += " -> " + *state.next;
    }
    lines.push_back(line);
  }
  return lines;
}

// `describeGraph`, followed by the description of the graph that its "switch" hands over to.
inline std::vector<std::string> describeGraphAndTarget(const FlowMachineRef& machine) {
  std::vector<std::string> lines = describeGraph(machine);
  if (machine->states.contains("switch")) {
    for (const std::string& line : describeGraph(switchTarget(machine))) {
      lines.push_back("=> " + line);
    }
  }
  return lines;
}

}  // namespace app::testing
