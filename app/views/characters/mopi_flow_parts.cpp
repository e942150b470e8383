/*
 * Implements the flow-graph pieces: makeFlowMachine rejects duplicate state names and keeps the
 * given order, the state helpers give a state a fixed successor, a weighted draw or none, and the
 * action helpers wrap clip names in shared, immutable action objects. The random parts
 * (playDrawnLoops, drawnSeconds, fiveToElevenSeconds) draw from the FlowContext's random source
 * while the flow runs, not when the graph is built, so each entry can differ.
 */
#include "app/views/characters/mopi_flow_parts.h"

#include "toolkit/foundation/errors.h"

namespace app {

FlowMachineRef makeFlowMachine(std::string initial, FlowStateList states) {
  // An ordered map keeps the states in the list's order; the initial state is passed separately
  // rather than taken from the first pair.
  toolkit::OrderedMap<std::string, StateDef> ordered;
  for (const auto& [name, state] : states) {
    // A profile's state name may meet one of the family's own; the later one would silently
    // replace the earlier.
    if (ordered.contains(name)) {
      // The graph is named by its initial state in the message, e.g. Flow graph "default_1" has
      // two states named "idle".
      throw toolkit::ArgumentError("Flow graph \"" + initial + "\" has two states named \"" + name +
                                   "\"");
    }
    ordered.set(name, state);
  }
  return std::make_shared<const FlowMachine>(std::move(initial), std::move(ordered));
}

StateDef stateWithNext(FlowActionRef action, std::string next) {
  return StateDef{std::move(action), std::move(next), nullptr};
}

StateDef stateWithWeightedNext(FlowActionRef action, WeightMap weights) {
  // No fixed next; the lambda owns its copy of the weights and draws from context.random each time
  // the state is left.
  return StateDef{std::move(action), std::nullopt,
                  [weights = std::move(weights)](const FlowContext& context) {
                    return std::optional<std::string>(pickWeighted(*context.random, weights));
                  }};
}

StateDef stateWithoutNext(FlowActionRef action) {
  return StateDef{std::move(action), std::nullopt, nullptr};
}

FlowActionRef playLoop(std::string clip) {
  return std::make_shared<const PlayLoop>(std::move(clip));
}

FlowActionRef playOneLoop(std::string clip) {
  return std::make_shared<const PlayOneLoop>(std::move(clip));
}

FlowActionRef playUntilLoops(std::string clip, int loops) {
  return std::make_shared<const PlayUntilLoops>(std::move(clip), loops);
}

FlowActionRef playLoopsThenOutro(std::string clip, int loops) {
  return std::make_shared<const PlayLoopsThenOutro>(std::move(clip), loops);
}

FlowActionRef playForDuration(std::string clip, DurationFunction durationFn) {
  return std::make_shared<const PlayForDurationFinishFrame>(std::move(clip), std::move(durationFn));
}

FlowActionRef requestFlow(MachineBuilder builder) {
  return std::make_shared<const RequestFlow>(std::move(builder));
}

FlowActionRef playDrawnLoops(std::string clip, double mean, double stdDev) {
  // Wrapped in a LazyAction so the pass count is drawn anew at every entry rather than once per
  // graph; with mean 4 and stdDev 1, one entry may play 3 passes and the next 5.
  return std::make_shared<const LazyAction>(
      [clip = std::move(clip), mean, stdDev](const FlowContext& context) {
        return playUntilLoops(clip, MopiMath::normalIntAtLeast1(*context.random, mean, stdDev));
      });
}

DurationFunction drawnSeconds(double mean, double stdDev) {
  // Each call draws a new duration, so successive uses of one function give different lengths.
  return [mean, stdDev](const FlowContext& context) -> toolkit::Duration {
    return toolkit::seconds(MopiMath::normalIntAtLeast1(*context.random, mean, stdDev));
  };
}

DurationFunction fiveToElevenSeconds() {
  return [](const FlowContext& context) -> toolkit::Duration {
    return toolkit::seconds(MopiMath::getRandomInt(*context.random));
  };
}

}  // namespace app
