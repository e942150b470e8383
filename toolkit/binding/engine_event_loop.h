#pragma once

#include <optional>

#include "engine/app_abi.h"
#include "toolkit/async/event_loop.h"

namespace toolkit {

// The application's event loop on an engine. The queues are the toolkit's own; the engine only
// wakes the loop: a task when tasks or microtasks wait, a delayed task at the earliest timer.
// Time and the wall clock are the engine's, and so is the debug log.
//
// Everything the engine calls runs through `dispatch`, which is where app code runs: with this
// loop current, failures reported as uncaught, microtasks drained, and the next wake-ups planned.
class EngineEventLoop final : public EventLoop {
 public:
  explicit EngineEventLoop(const PimletEngineApi& api);
  ~EngineEventLoop() override;

  TimePoint monotonicNow() const override;
  WallClockReading wallClockNow() const override;

  // Runs `work` as a call from the engine. A call that arrives while app code runs (the engine
  // calling back inside one of the app's own calls) is queued as a task and runs after it.
  void dispatch(Task work) noexcept;
  // The engine has let the app go: no more wake-ups are asked for.
  void detachFromEngine() { _detached = true; }

 protected:
  void onWorkScheduled() override;

 private:
  static void onWake(void* userData) noexcept;
  static void onTimerWake(void* userData) noexcept;
  void planWakeUps();
  void requestWake();
  void requestTimerWake(std::optional<TimePoint> due);

  struct TimerWake {
    PimletTaskId id;
    TimePoint due;
  };

  const PimletEngineApi& _api;
  bool _dispatching = false;
  bool _detached = false;
  bool _wakeRequested = false;
  std::optional<TimerWake> _timerWake;
};

}  // namespace toolkit
