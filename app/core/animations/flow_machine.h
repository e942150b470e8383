#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/core/animations/sprite_controller.h"
#include "toolkit/foundation/ordered_map.h"
#include "toolkit/foundation/random_generator.h"

namespace app {

class FlowMachine;
class FlowController;
class FlowAction;
using FlowMachineRef = std::shared_ptr<const FlowMachine>;
using FlowActionRef = std::shared_ptr<const FlowAction>;
using FlowSwitchCallback = std::function<void(FlowMachineRef)>;
using RandomFactory = std::function<std::shared_ptr<toolkit::RandomGenerator>()>;

// Lets a state hand control to another graph: stops the running controller, then passes the
// machine to that controller's switch callback.
struct FlowRouter {
  std::function<void(FlowMachineRef)> requestFlow;
};

// What a state's action and successor function get at each state entry.
struct FlowContext {
  SpriteControllerRef controller;
  double speed = 1.0;
  std::shared_ptr<toolkit::RandomGenerator> random;
  FlowRouter router;
};

// One start of an action: `done` completes when it is finished (it may fail, or never complete);
// `cancel` ends it and stops the sprite.
struct FlowHandle {
  toolkit::Future<void> done;
  std::function<void()> cancel;
};

// What a flow state does on entry. Actions are immutable values; every start is independent.
class FlowAction {
 public:
  virtual ~FlowAction() = default;
  virtual FlowHandle start(const FlowContext& context) const = 0;
};

using SuccessorFunction = std::function<std::optional<std::string>(const FlowContext&)>;

// A state: its action and how to go on. When `nextFn` is set it alone decides: none from it ends
// the flow even when `next` is set.
struct StateDef {
  FlowActionRef action;
  std::optional<std::string> next;
  SuccessorFunction nextFn;
};

// An immutable flow graph of named states, kept in insertion order.
class FlowMachine : public std::enable_shared_from_this<FlowMachine> {
 public:
  FlowMachine(std::string initial, toolkit::OrderedMap<std::string, StateDef> states)
      : initial(std::move(initial)), states(std::move(states)) {}

  const std::string initial;
  const toolkit::OrderedMap<std::string, StateDef> states;

  // Runs the graph on `controller`: makes a fresh unseeded generator (or takes one from
  // `makeRandom`, the seam for tests), enters the initial state and returns the running
  // controller. The initial state's first frame is shown when this returns.
  std::shared_ptr<FlowController> run(SpriteControllerRef controller,
                                      FlowSwitchCallback onRequestFlow, double speed,
                                      const RandomFactory& makeRandom = nullptr) const;
};

}  // namespace app
