#include "app/pimlet/pimlet_walk_controller.h"

#include <algorithm>
#include <exception>

#include "app/core/utility/mopi_math.h"
#include "app/pimlet/failure_line.h"
#include "app/pimlet/pimlet_window.h"
#include "toolkit/async/event_loop.h"
#include "toolkit/async/unawaited.h"
#include "toolkit/foundation/debug_log.h"
#include "toolkit/foundation/errors.h"
#include "toolkit/foundation/weak_callback.h"

namespace app {

using toolkit::Future;
using toolkit::Offset;
using toolkit::Rect;

// Every await below is of a named future (GCC's coroutines mishandle temporaries inside an await
// expression), and each coroutine holds the controller for as long as it runs.

namespace {

// Pixels per second at speed 1 when walking; a run goes twice as fast.
constexpr double kWalkPixelsPerSecond = 70;
// A walk this close to its end is over.
constexpr double kArrivalTolerance = 0.5;
constexpr double kRunChance = 0.35;

template <typename F>
F required(F callback, const char* name) {
  if (!callback) {
    throw toolkit::ArgumentError(std::string("PimletWalkController needs ") + name);
  }
  return callback;
}

}  // namespace

std::shared_ptr<PimletWalkController> PimletWalkController::create(Options options) {
  return std::shared_ptr<PimletWalkController>(new PimletWalkController(std::move(options)));
}

PimletWalkController::PimletWalkController(Options options)
    : _canWalk(required(std::move(options.canWalk), "canWalk")),
      _onWalkStart(required(std::move(options.onWalkStart), "onWalkStart")),
      _onWalkEnd(required(std::move(options.onWalkEnd), "onWalkEnd")),
      _getPosition(options.getPosition ? std::move(options.getPosition) : pimletWindowPosition),
      _getScreenFrame(options.getScreenFrame ? std::move(options.getScreenFrame)
                                             : pimletVisibleScreenFrame),
      _moveBy(options.moveBy ? std::move(options.moveBy) : movePimletWindowBy),
      _windowWidth(options.windowWidth),
      _random(options.random ? std::move(options.random)
                             : std::make_shared<toolkit::RandomGenerator>()),
      _speed(options.speed) {}

Future<void> PimletWalkController::maybeStartWalk() {
  const auto self = shared_from_this();
  if (_walking || _suspended || _disposed) {
    co_return;
  }
  if (!_canWalk()) {
    co_return;
  }
  Future<Offset> positionRead = _getPosition();
  const Offset position = co_await positionRead;
  Future<Rect> frameRead = _getScreenFrame();
  const Rect frame = co_await frameRead;
  // Another request may have started a walk, or a pointer come down, during the reads.
  if (_walking || _suspended || _disposed) {
    co_return;
  }
  const double x = position.dx;
  const double leftSpace = std::max(0.0, x - frame.left);
  const double rightSpace = std::max(0.0, frame.right - (x + _windowWidth));
  const double width = frame.right - frame.left;
  const bool goesLeft = leftSpace > rightSpace;
  const double room = goesLeft ? leftSpace : rightSpace;
  if (room < 0.25 * width) {
    co_return;
  }
  // The draw is made only when a run is possible, so a walk to the left never consumes it.
  const bool running = !goesLeft && rightSpace >= width / 2 && _random->nextDouble() < kRunChance;
  const double distance = _sampleDistance(running, width, room);
  _beginWalk(goesLeft, running, distance, x);
}

double PimletWalkController::_sampleDistance(bool running, double width, double room) {
  const double lower = (running ? 0.5 : 0.25) * width;
  const double upper = (running ? 1.0 : 0.5) * width;
  return MopiMath::getRandomDouble(*_random, lower, std::min(upper, room));
}

void PimletWalkController::_beginWalk(bool goesLeft, bool running, double distance, double x) {
  _walking = true;
  _running = running;
  _remaining = distance;
  _direction = goesLeft ? -1.0 : 1.0;
  _targetX = x + _direction * distance;
  _onWalkStart(goesLeft, running);
  // The walk-start callback may have ended or held the walk already.
  if (_walking && !_suspended && !_disposed) {
    _startStepTimer();
  }
}

void PimletWalkController::_startStepTimer() {
  // Assigning cancels a timer this replaces.
  _timer = toolkit::EventLoop::current().startPeriodicTimer(
      kStepPeriod, toolkit::weakCallback(weak_from_this(), [](PimletWalkController& self) {
        toolkit::startUnawaited(self._step());
      }));
}

void PimletWalkController::_dropTimer() {
  _timer = toolkit::Timer();
}

Future<void> PimletWalkController::_step() {
  const auto self = shared_from_this();
  if (!_walking || _stepInFlight || _suspended) {
    co_return;
  }
  if (!_canWalk()) {
    stop();
    co_return;
  }
  _stepInFlight = true;
  const double step = std::min(_remaining, _speed * kWalkPixelsPerSecond * (_running ? 2 : 1) *
                                               toolkit::inSeconds(kStepPeriod));
  try {
    Future<void> moved = _moveBy(Offset{_direction * step, 0});
    co_await moved;
    _remaining -= step;
    if (_remaining <= kArrivalTolerance) {
      stop();
    }
  } catch (...) {
    toolkit::debugLog(failureLine("PimletWalkController step failed: ", std::current_exception()));
    stop();
  }
  _stepInFlight = false;
}

void PimletWalkController::suspend() {
  _suspended = true;
  ++_holdGeneration;
  _dropTimer();
}

Future<void> PimletWalkController::resume() {
  const auto self = shared_from_this();
  _suspended = false;
  if (!_walking || _disposed) {
    co_return;
  }
  const std::uint64_t generation = ++_holdGeneration;
  const auto overtaken = [this, generation] {
    return generation != _holdGeneration || !_walking || _suspended || _disposed;
  };
  Offset position;
  Rect frame;
  try {
    Future<Offset> positionRead = _getPosition();
    position = co_await positionRead;
    Future<Rect> frameRead = _getScreenFrame();
    frame = co_await frameRead;
  } catch (...) {
    // A walk left under way without a timer would never end: end it as a failed step does.
    if (!overtaken()) {
      stop();
    }
    throw;
  }
  if (overtaken()) {
    co_return;
  }
  const double lowest = frame.left;
  const double highest = frame.right - _windowWidth;
  if (highest < lowest) {
    stop();  // a work area narrower than the window leaves nowhere to go
    co_return;
  }
  _targetX = std::clamp(_targetX, lowest, highest);
  const double remaining = (_targetX - position.dx) * _direction;
  if (remaining > kArrivalTolerance) {
    _remaining = remaining;
    _startStepTimer();
  } else {
    stop();
  }
}

void PimletWalkController::stop() {
  if (!_walking) {
    return;
  }
  _walking = false;
  _running = false;
  _suspended = false;
  ++_holdGeneration;
  _dropTimer();
  _onWalkEnd();
}

void PimletWalkController::dispose() {
  _dropTimer();
  _walking = false;
  _running = false;
  _suspended = false;
  _disposed = true;
  ++_holdGeneration;
}

}  // namespace app
