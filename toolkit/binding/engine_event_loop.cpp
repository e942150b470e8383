/*
 * Drives the toolkit's event loop from the engine. Engine callbacks enter through dispatch, which
 * runs the work guarded with this loop current, drains microtasks and then plans wake-ups.
 * Wake-ups are one posted task while tasks wait and one delayed task at the earliest timer, each
 * tracked so that no duplicate is posted. The _dispatching flag puts off planning until the
 * outermost dispatch ends, and _detached stops further requests once the engine lets the app go.
 */
#include "toolkit/binding/engine_event_loop.h"

#include <algorithm>

namespace toolkit {

EngineEventLoop::EngineEventLoop(const PimletEngineApi& api) : _api(api) {
  // The line goes out with its explicit length, because a string_view need not end in NUL.
  setLogSink(
      [this](std::string_view line) { _api.log_message(_api.engine, line.data(), line.size()); });
}

EngineEventLoop::~EngineEventLoop() {
  // Setting _detached first makes onWorkScheduled and planWakeUps ask the engine for nothing while
  // pending work is discarded.
  _detached = true;
  discardPendingWork();
}

TimePoint EngineEventLoop::monotonicNow() const {
  return TimePoint(_api.monotonic_now_us(_api.engine));
}

WallClockReading EngineEventLoop::wallClockNow() const {
  std::int64_t utcMilliseconds = 0;
  std::int64_t localOffsetMilliseconds = 0;
  _api.wall_clock_now(_api.engine, &utcMilliseconds, &localOffsetMilliseconds);
  return WallClockReading{utcMilliseconds, std::chrono::milliseconds(localOffsetMilliseconds)};
}

void EngineEventLoop::dispatch(Task work) noexcept {
  try {
    if (_dispatching) {
      // In the queued case, the planWakeUps below returns early because the flag is still set, so
      // the outer dispatch plans the wake-ups once it ends.
      postTask(std::move(work));
      return;
    }
    EventLoopScope scope(*this);
    // The guard clears the flag on every exit, also when work or draining throws.
    struct Dispatching {
      bool& flag;
      explicit Dispatching(bool& flag) : flag(flag) { flag = true; }
      ~Dispatching() { flag = false; }
    } dispatching(_dispatching);
    runGuarded(work);
    drainMicrotasks();
  } catch (...) {
    // Only the loop's own bookkeeping can get here (memory exhausted); the app goes on.
  }
  // The guard has cleared the flag by this point, so planning is no longer skipped.
  planWakeUps();
}

void EngineEventLoop::onWorkScheduled() {
  // Inside a dispatch the wake-ups are planned once it ends.
  if (_dispatching || _detached) {
    return;
  }
  requestWake();
}

void EngineEventLoop::planWakeUps() {
  if (_detached || _dispatching) {
    return;
  }
  if (hasPendingTasks()) {
    requestWake();
  }
  requestTimerWake(nextTimerDue());
}

void EngineEventLoop::requestWake() {
  // While one wake task is posted and has not yet run, later requests ride on it.
  if (_wakeRequested) {
    return;
  }
  _wakeRequested = true;
  _api.post_task(_api.engine, &EngineEventLoop::onWake, this);
}

void EngineEventLoop::requestTimerWake(std::optional<TimePoint> due) {
  // If the earliest timer is unchanged, the delayed task already posted still fits.
  if (_timerWake && due && _timerWake->due == *due) {
    return;
  }
  if (_timerWake) {
    _api.cancel_task(_api.engine, _timerWake->id);
    _timerWake.reset();
  }
  if (!due) {
    return;
  }
  // Due times in the past clamp to zero: due 1200 with now 1500 gives delay 0, while due 1500 with
  // now 1200 gives 300.
  const Duration delay = std::max(*due - monotonicNow(), Duration{0});
  const PimletTaskId id =
      _api.post_delayed_task(_api.engine, delay.count(), &EngineEventLoop::onTimerWake, this);
  // An id of 0 records no timer wake, so the next plan posts again.
  if (id != 0) {
    _timerWake = TimerWake{id, *due};
  }
}

void EngineEventLoop::onWake(void* userData) noexcept {
  auto* loop = static_cast<EngineEventLoop*>(userData);
  // Cleared before running, so work queued during this run can get a fresh wake task when the run
  // ends.
  loop->_wakeRequested = false;
  loop->dispatch([loop] { loop->runDueWork(); });
}

void EngineEventLoop::onTimerWake(void* userData) noexcept {
  auto* loop = static_cast<EngineEventLoop*>(userData);
  // The fired task is forgotten first, so planning neither cancels it nor mistakes it for a live
  // wake.
  loop->_timerWake.reset();
  loop->dispatch([loop] { loop->runDueWork(); });
}

}  // namespace toolkit
