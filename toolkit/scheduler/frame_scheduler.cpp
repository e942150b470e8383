#include "toolkit/scheduler/frame_scheduler.h"

#include <algorithm>

namespace toolkit {

FrameScheduler::FrameScheduler(EventLoop& loop, VsyncSource& vsync) : _loop(loop), _vsync(vsync) {}

std::uint64_t FrameScheduler::scheduleFrameCallback(FrameCallback callback) {
  const auto id = _nextCallbackId++;
  _transientCallbacks.emplace(id, PendingCallback{std::move(callback), std::nullopt});
  askForFrame();
  return id;
}

std::uint64_t FrameScheduler::scheduleFrameCallbackBetween(TimePoint earliest, TimePoint latest,
                                                           FrameCallback callback) {
  const std::optional<VsyncSchedule> schedule =
      _pacedFrames ? _vsync.vsyncSchedule() : std::nullopt;
  if (!schedule) {
    return scheduleFrameCallback(std::move(callback));
  }
  const TimePoint vsync =
      std::min(schedule->nextAfter(earliest - Duration{1}), schedule->latestAtOrBefore(latest));
  const auto id = _nextCallbackId++;
  _transientCallbacks.emplace(id, PendingCallback{std::move(callback), vsync});
  planFrames();
  return id;
}

void FrameScheduler::cancelFrameCallback(std::uint64_t id) {
  _transientCallbacks.erase(id);
  _runningCallbacks.erase(id);
  planFrames();
}

void FrameScheduler::addPersistentFrameCallback(FrameCallback callback) {
  _persistentCallbacks.push_back(std::move(callback));
}

void FrameScheduler::addPostFrameCallback(FrameCallback callback) {
  _postFrameCallbacks.push_back(std::move(callback));
}

void FrameScheduler::scheduleFrame() {
  // Asked while the tickers run, the phases of this very frame do what is asked.
  if (!_runningTickers) {
    askForFrame();
  }
}

void FrameScheduler::askForFrame() {
  if (!_framesEnabled) {
    _frameWanted = true;
    return;
  }
  requestFrame();
}

void FrameScheduler::requestFrame() {
  if (_frameRequested) {
    return;
  }
  _frameRequested = true;
  // The frame comes first; the callbacks that wait for later vsyncs are planned after it.
  _pacingTimer.cancel();
  const auto alive = _lifetime.watch();
  _vsync.requestFrame([this, alive](TimePoint frameTime) {
    if (!alive.expired()) {
      handleFrame(frameTime);
    }
  });
}

void FrameScheduler::planFrames() {
  if (_handlingFrame) {
    return;
  }
  if (!_framesEnabled || _frameRequested) {
    _pacingTimer.cancel();
    return;
  }
  std::optional<TimePoint> earliest;
  for (const auto& [id, pending] : _transientCallbacks) {
    if (!pending.vsync) {
      requestFrame();
      return;
    }
    earliest = earliest ? std::min(*earliest, *pending.vsync) : *pending.vsync;
  }
  if (!earliest) {
    _pacingTimer.cancel();
    return;
  }
  // Half an interval ahead: a wake-up that comes a little early or late still asks in time for
  // that vsync and not for the one before.
  const TimePoint wake = *earliest - halfInterval();
  const TimePoint now = _loop.monotonicNow();
  if (wake <= now) {
    requestFrame();
    return;
  }
  if (_pacingTimer.isActive() && _pacingWake == wake) {
    return;
  }
  _pacingWake = wake;
  _pacingTimer = _loop.startTimer(wake - now, [this] { planFrames(); });
}

Duration FrameScheduler::halfInterval() const {
  const std::optional<VsyncSchedule> schedule = _vsync.vsyncSchedule();
  return schedule ? schedule->interval() / 2 : Duration{0};
}

bool FrameScheduler::hasScheduledFrame() const {
  return _frameRequested || (_framesEnabled && !_transientCallbacks.empty());
}

std::optional<TimePoint> FrameScheduler::latestFrame() const {
  std::optional<TimePoint> latest;
  if (const std::optional<VsyncSchedule> schedule = _vsync.vsyncSchedule()) {
    // A frame due at this very moment runs after the work of this moment, so it has not yet run.
    latest = schedule->latestAtOrBefore(_loop.monotonicNow() - Duration{1});
  }
  if (_hadFrame) {
    latest = latest ? std::max(*latest, _lastFrameTime) : _lastFrameTime;
  }
  return latest;
}

void FrameScheduler::setFramesEnabled(bool enabled) {
  if (_framesEnabled == enabled) {
    return;
  }
  _framesEnabled = enabled;
  if (!enabled) {
    _pacingTimer.cancel();
    return;
  }
  _framesEnabledSince = _loop.monotonicNow();
  // What waited for a vsync comes at the next frame, as it would had it been renewed at every
  // frame: the first frame after the pause.
  for (auto& [id, pending] : _transientCallbacks) {
    pending.vsync.reset();
  }
  if (_frameWanted || !_transientCallbacks.empty()) {
    _frameWanted = false;
    requestFrame();
  }
}

void FrameScheduler::setPacedFrames(bool paced) {
  _pacedFrames = paced;
  if (!paced) {
    for (auto& [id, pending] : _transientCallbacks) {
      pending.vsync.reset();
    }
  }
  planFrames();
}

bool FrameScheduler::isDue(const PendingCallback& pending, TimePoint frameTime) const {
  // A frame within half an interval of the vsync is that vsync's frame.
  return !pending.vsync || frameTime + halfInterval() >= *pending.vsync;
}

void FrameScheduler::handleFrame(TimePoint frameTime) {
  _frameRequested = false;
  if (!_framesEnabled) {
    _frameWanted = true;
    return;
  }
  _lastFrameTime = frameTime;
  _hadFrame = true;
  _handlingFrame = true;
  const auto alive = _lifetime.watch();

  _runningTickers = true;
  for (auto next = _transientCallbacks.begin(); next != _transientCallbacks.end();) {
    if (isDue(next->second, frameTime)) {
      _runningCallbacks.emplace(next->first, std::move(next->second.callback));
      next = _transientCallbacks.erase(next);
    } else {
      ++next;
    }
  }
  while (!_runningCallbacks.empty()) {
    auto next = _runningCallbacks.begin();
    FrameCallback callback = std::move(next->second);
    _runningCallbacks.erase(next);
    _loop.runGuarded([&] { callback(frameTime); });
    if (alive.expired()) {
      return;
    }
  }
  _loop.drainMicrotasks();
  _runningTickers = false;

  // Copies: a phase may add callbacks while the frame runs.
  const auto persistent = _persistentCallbacks;
  for (const auto& callback : persistent) {
    _loop.runGuarded([&] { callback(frameTime); });
    if (alive.expired()) {
      return;
    }
  }

  auto postFrame = std::move(_postFrameCallbacks);
  _postFrameCallbacks.clear();
  for (auto& callback : postFrame) {
    _loop.runGuarded([&] { callback(frameTime); });
    if (alive.expired()) {
      return;
    }
  }
  _handlingFrame = false;
  planFrames();
  _loop.drainMicrotasks();
}

}  // namespace toolkit
