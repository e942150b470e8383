#include "toolkit/scheduler/ticker.h"

#include "toolkit/foundation/report_sink.h"

namespace toolkit {

FrameTicker::FrameTicker(FrameScheduler& scheduler, TickCallback onTick)
    : _scheduler(scheduler), _onTick(std::move(onTick)) {}

FrameTicker::~FrameTicker() {
  unscheduleTick();
}

void FrameTicker::start() {
  if (_disposed || _active) {
    return;
  }
  _active = true;
  _startTime.reset();
  if (!_muted) {
    scheduleTick();
  }
}

void FrameTicker::stop() {
  if (!_active) {
    return;
  }
  _active = false;
  _startTime.reset();
  unscheduleTick();
}

void FrameTicker::dispose() {
  stop();
  _disposed = true;
  _onTick = nullptr;
}

bool FrameTicker::isTicking() const {
  return _active && !_muted && _scheduler.framesEnabled();
}

void FrameTicker::setMuted(bool muted) {
  if (_muted == muted) {
    return;
  }
  _muted = muted;
  if (muted) {
    unscheduleTick();
  } else if (_active) {
    scheduleTick();
  }
}

void FrameTicker::scheduleTick() {
  if (_scheduledCallback) {
    return;
  }
  _scheduledCallback =
      _scheduler.scheduleFrameCallback([this](TimePoint frameTime) { tick(frameTime); });
}

void FrameTicker::unscheduleTick() {
  if (_scheduledCallback) {
    _scheduler.cancelFrameCallback(*_scheduledCallback);
    _scheduledCallback.reset();
  }
}

void FrameTicker::tick(TimePoint frameTime) {
  _scheduledCallback.reset();
  if (!_startTime) {
    _startTime = frameTime;
  }
  const Duration elapsed = frameTime - *_startTime;
  // The callback may stop, restart or dispose this ticker; reschedule only if still wanted. A
  // failing callback is reported and the ticker goes on: left unscheduled while active, it would
  // claim to tick and never tick again.
  TickCallback callback = _onTick;
  const auto alive = _lifetime.watch();
  if (callback) {
    runGuardedOnCurrent([&] { callback(elapsed); });
  }
  if (alive.expired()) {
    return;
  }
  if (_active && !_muted && !_disposed) {
    scheduleTick();
  }
}

}  // namespace toolkit
