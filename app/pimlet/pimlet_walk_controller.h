#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/pimlet/pimlet_window.h"
#include "toolkit/async/future.h"
#include "toolkit/async/timer.h"
#include "toolkit/foundation/geometry.h"
#include "toolkit/foundation/random_generator.h"

namespace app {

// Walks the companion's window sideways across the work area of its display: it decides whether
// a walk fits, which way it goes, whether it is a run and how far, then moves the window in steps
// on a 40 ms timer until the distance is used up. It reports the start and the end of a walk to
// its owner, which switches the character's flow. A pointer held on the window suspends the walk;
// its release resumes it towards the same target.
//
// Made shared (`create`): the awaits of its asynchronous operations keep it alive, and after
// `dispose` it starts nothing any more. At most one step timer exists, and only while a walk runs
// unsuspended.
class PimletWalkController : public std::enable_shared_from_this<PimletWalkController> {
 public:
  using PositionReader = std::function<toolkit::Future<toolkit::Offset>()>;
  using ScreenFrameReader = std::function<toolkit::Future<toolkit::Rect>()>;
  using WindowMover = std::function<toolkit::Future<void>(toolkit::Offset offset)>;

  struct Options {
    // Required.
    std::function<bool()> canWalk;
    std::function<void(bool facingLeft, bool running)> onWalkStart;
    std::function<void()> onWalkEnd;
    // The window helpers unless given.
    PositionReader getPosition;
    ScreenFrameReader getScreenFrame;
    WindowMover moveBy;
    double windowWidth = kPimletWindowSize;
    double speed = 1.0;
    // A new unseeded generator unless given.
    std::shared_ptr<toolkit::RandomGenerator> random;
  };

  static constexpr toolkit::Duration kStepPeriod = toolkit::milliseconds(40);

  // Throws an argument error when a required callback is missing.
  static std::shared_ptr<PimletWalkController> create(Options options);
  PimletWalkController(const PimletWalkController&) = delete;
  PimletWalkController& operator=(const PimletWalkController&) = delete;

  // Starts a walk when none runs, none is held, `canWalk` agrees and the chosen side has room
  // for a quarter of the work area's width; otherwise changes nothing. Fails with a failed read
  // (nothing changed) or with the distance draw's argument error when the room equals its lower
  // bound.
  toolkit::Future<void> maybeStartWalk();
  // Holds the walk where it is (and blocks new walks until `resume`).
  void suspend();
  // Goes on towards the same target, clamped into the work area the window is in now; a window
  // within 0.5 of it ends the walk. A failed read ends the walk and fails with that read's error.
  toolkit::Future<void> resume();
  // Ends a walk under way and reports it through `onWalkEnd`; without one, does nothing.
  void stop();
  // Ends everything without reporting; nothing starts afterwards.
  void dispose();

  bool isWalking() const { return _walking; }
  bool isSuspended() const { return _suspended; }
  double speed() const { return _speed; }
  double windowWidth() const { return _windowWidth; }

 private:
  explicit PimletWalkController(Options options);

  // One tick of the step timer: moves the window by one step unless a step is still under way.
  toolkit::Future<void> _step();

  void _beginWalk(bool goesLeft, bool running, double distance, double x);
  double _sampleDistance(bool running, double width, double room);
  void _startStepTimer();
  void _dropTimer();

  const std::function<bool()> _canWalk;
  const std::function<void(bool, bool)> _onWalkStart;
  const std::function<void()> _onWalkEnd;
  const PositionReader _getPosition;
  const ScreenFrameReader _getScreenFrame;
  const WindowMover _moveBy;
  const double _windowWidth;
  const std::shared_ptr<toolkit::RandomGenerator> _random;
  const double _speed;

  toolkit::Timer _timer;
  bool _walking = false;
  bool _running = false;
  bool _stepInFlight = false;
  double _remaining = 0;
  double _direction = 1.0;
  double _targetX = 0;
  bool _suspended = false;
  bool _disposed = false;
  // Raised by every suspend, resume, stop and dispose: a resume whose reads were overtaken by
  // one of them starts nothing.
  std::uint64_t _holdGeneration = 0;
};

}  // namespace app
