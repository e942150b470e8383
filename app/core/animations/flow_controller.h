#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/core/animations/flow_machine.h"

namespace app {

// Runs one flow graph: enters states one after another, ignores completions that arrive after
// it moved on (generation tokens), and hands over to another graph on request.
class FlowController : public std::enable_shared_from_this<FlowController> {
 public:
  FlowController(FlowMachineRef machine, SpriteControllerRef controller, double speed,
                 std::shared_ptr<toolkit::RandomGenerator> random,
                 FlowSwitchCallback onRequestFlow);
  FlowController(const FlowController&) = delete;
  FlowController& operator=(const FlowController&) = delete;

  void stop();
  void updateSpeed(double speed);

  const FlowMachineRef& machine() const { return _machine; }
  const SpriteControllerRef& controller() const { return _controller; }
  double speed() const { return _speed; }
  toolkit::RandomGenerator& random() const { return *_random; }
  int generation() const { return _generation; }
  // The state entered last, while its entry is the current one; none once stopped.
  const std::optional<std::string>& currentState() const { return _currentState; }

 private:
  friend class FlowMachine;
  void _start();
  void _cleanup();
  void _enterState(const std::string& name);
  void _onDone(const std::string& name);
  void _switchTo(FlowMachineRef machine);

  FlowMachineRef _machine;
  SpriteControllerRef _controller;
  double _speed;
  std::shared_ptr<toolkit::RandomGenerator> _random;
  FlowSwitchCallback _onRequestFlow;
  int _generation = 0;
  std::optional<FlowHandle> _currentHandle;
  // Kept here, not in the continuation that waits for the state's end: that continuation lives
  // in the sprite's own waiters, and a sprite it held would never be freed.
  std::optional<FlowContext> _currentContext;
  std::optional<std::string> _currentState;
};

using FlowControllerRef = std::shared_ptr<FlowController>;

}  // namespace app
