#include "app/core/animations/flow_controller.h"

#include "toolkit/foundation/debug_log.h"
#include "toolkit/foundation/weak_callback.h"

namespace app {

FlowController::FlowController(FlowMachineRef machine, SpriteControllerRef controller, double speed,
                               std::shared_ptr<toolkit::RandomGenerator> random,
                               FlowSwitchCallback onRequestFlow)
    : _machine(std::move(machine)),
      _controller(std::move(controller)),
      _speed(speed),
      _random(std::move(random)),
      _onRequestFlow(std::move(onRequestFlow)) {}

void FlowController::stop() {
  _cleanup();
}

void FlowController::updateSpeed(double speed) {
  _speed = speed;
  _controller->setSpeed(speed);
}

void FlowController::_start() {
  _enterState(_machine->initial);
}

// Cancel first, then stop the sprite: the action sees its own cancellation before the stop
// resolves its waiters.
void FlowController::_cleanup() {
  ++_generation;
  _currentState.reset();
  _currentContext.reset();
  if (_currentHandle) {
    FlowHandle handle = std::move(*_currentHandle);
    _currentHandle.reset();
    if (handle.cancel) {
      handle.cancel();
    }
  }
  _controller->stop();
}

void FlowController::_enterState(const std::string& name) {
  // The switch callback of a state's action may drop the last owner of this controller while
  // the entry is still running.
  const auto protector = shared_from_this();
  _cleanup();
  const int token = ++_generation;
  // A disposed sprite answers every wait at once: a flow on it would enter state after state
  // without ever yielding. It comes to rest instead.
  if (_controller->isDisposed()) {
    return;
  }
  const StateDef* state = _machine->states.find(name);
  if (state == nullptr) {
    toolkit::debugLog("FlowMachine: ERROR - State " + name + " not found!");
    stop();
    return;
  }
  FlowRouter router{toolkit::weakCallback(weak_from_this(), &FlowController::_switchTo)};
  FlowContext context{_controller, _speed, _random, std::move(router)};
  _currentState = name;
  FlowHandle handle = state->action->start(context);
  if (_generation != token) {
    // The action itself moved the flow on (a switch); its handle belongs to a finished entry.
    return;
  }
  _currentHandle = handle;
  _currentContext = std::move(context);
  handle.done.listen(toolkit::weakCallback(
      weak_from_this(), [token, name](FlowController& self, const toolkit::Outcome<void>& outcome) {
        // A late completion is ignored; a failed action is dropped and the flow rests.
        if (self._generation != token || outcome.hasError()) {
          return;
        }
        self._onDone(name);
      }));
}

// Stop first, then hand the machine over: the requesting state's own completion then finds a
// stale token.
void FlowController::_switchTo(FlowMachineRef machine) {
  stop();
  // A copy: the switch may drop this controller.
  const FlowSwitchCallback onRequestFlow = _onRequestFlow;
  if (onRequestFlow) {
    onRequestFlow(std::move(machine));
  }
}

void FlowController::_onDone(const std::string& name) {
  try {
    // A copy: entering the successor replaces the current context.
    const FlowContext context = *_currentContext;
    const StateDef* state = _machine->states.find(name);
    const std::optional<std::string> next = state->nextFn ? state->nextFn(context) : state->next;
    if (!next) {
      stop();
      return;
    }
    _enterState(*next);
  } catch (...) {
    // A failing successor function or next entry is dropped without a log line: no transition
    // happens, and the flow rests where it is until its view stops or replaces it.
  }
}

}  // namespace app
