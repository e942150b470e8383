#include "toolkit/scheduler/ticker.h"

#include <algorithm>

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
  scheduleNextFrameTick();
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
  return _active && _scheduler.framesEnabled();
}

void FrameTicker::scheduleTick(Duration earliest, Duration latest) {
  if (!isTicking() || !_startTime) {
    return;
  }
  unscheduleTick();
  _scheduledCallback =
      _scheduler.scheduleFrameCallbackBetween(*_startTime + earliest, *_startTime + latest,
                                              [this](TimePoint frameTime) { tick(frameTime); });
}

std::optional<Duration> FrameTicker::elapsedAtLatestFrame() const {
  if (!isTicking() || !_startTime) {
    return std::nullopt;
  }
  TimePoint latest = _lastTickTime;
  // Only frames since frames last came back count: before, this ticker would have had none.
  const TimePoint resumed = _scheduler.framesEnabledSince().value_or(TimePoint::min());
  if (const std::optional<TimePoint> frame = _scheduler.latestFrame(); frame && *frame > resumed) {
    latest = std::max(latest, *frame);
  }
  return latest - *_startTime;
}

void FrameTicker::scheduleNextFrameTick() {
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
  _lastTickTime = frameTime;
  const Duration elapsed = frameTime - *_startTime;
  // The callback may stop, restart or dispose this ticker, or say when it is next needed;
  // otherwise it ticks at the next frame, if still wanted. A failing callback is reported and the
  // ticker goes on: left unscheduled while active, it would claim to tick and never tick again.
  TickCallback callback = _onTick;
  const auto alive = _lifetime.watch();
  if (callback) {
    runGuardedOnCurrent([&] { callback(elapsed); });
  }
  if (alive.expired()) {
    return;
  }
  if (_active && !_disposed) {
    scheduleNextFrameTick();
  }
}

}  // namespace toolkit
