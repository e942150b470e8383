#include "toolkit/scheduler/frame_scheduler.h"

namespace toolkit {

FrameScheduler::FrameScheduler(EventLoop& loop, VsyncSource& vsync) : _loop(loop), _vsync(vsync) {}

std::uint64_t FrameScheduler::scheduleFrameCallback(FrameCallback callback) {
  const auto id = _nextCallbackId++;
  _transientCallbacks.emplace(id, std::move(callback));
  scheduleFrame();
  return id;
}

void FrameScheduler::cancelFrameCallback(std::uint64_t id) {
  _transientCallbacks.erase(id);
  _runningCallbacks.erase(id);
}

void FrameScheduler::addPersistentFrameCallback(FrameCallback callback) {
  _persistentCallbacks.push_back(std::move(callback));
}

void FrameScheduler::addPostFrameCallback(FrameCallback callback) {
  _postFrameCallbacks.push_back(std::move(callback));
}

void FrameScheduler::scheduleFrame() {
  if (_frameRequested) {
    return;
  }
  if (!_framesEnabled) {
    _frameWanted = true;
    return;
  }
  _frameRequested = true;
  const auto alive = _lifetime.watch();
  _vsync.requestFrame([this, alive](TimePoint frameTime) {
    if (!alive.expired()) {
      handleFrame(frameTime);
    }
  });
}

void FrameScheduler::setFramesEnabled(bool enabled) {
  if (_framesEnabled == enabled) {
    return;
  }
  _framesEnabled = enabled;
  if (enabled && (_frameWanted || !_transientCallbacks.empty())) {
    _frameWanted = false;
    scheduleFrame();
  }
}

void FrameScheduler::handleFrame(TimePoint frameTime) {
  _frameRequested = false;
  if (!_framesEnabled) {
    _frameWanted = true;
    return;
  }
  _lastFrameTime = frameTime;
  const auto alive = _lifetime.watch();

  _runningCallbacks = std::move(_transientCallbacks);
  _transientCallbacks.clear();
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
  _loop.drainMicrotasks();
}

}  // namespace toolkit
