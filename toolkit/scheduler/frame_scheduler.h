#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "toolkit/async/event_loop.h"
#include "toolkit/foundation/lifetime_token.h"
#include "toolkit/scheduler/vsync_source.h"

namespace toolkit {

using FrameCallback = std::function<void(TimePoint frameTime)>;

// Runs one display frame in a fixed order: the tickers' frame callbacks, microtasks, the
// persistent frame phases (build, layout, paint, present), the post-frame callbacks, microtasks.
// Frames are requested only while somebody needs one, and not at all while frames are disabled
// (the application in the background): requests made meanwhile wait for frames to come back.
class FrameScheduler {
 public:
  FrameScheduler(EventLoop& loop, VsyncSource& vsync);
  FrameScheduler(const FrameScheduler&) = delete;
  FrameScheduler& operator=(const FrameScheduler&) = delete;
  ~FrameScheduler() = default;

  // A one-shot callback at the next frame; returns an id for cancelling it.
  std::uint64_t scheduleFrameCallback(FrameCallback callback);
  void cancelFrameCallback(std::uint64_t id);
  void addPersistentFrameCallback(FrameCallback callback);
  void addPostFrameCallback(FrameCallback callback);

  void scheduleFrame();
  bool framesEnabled() const { return _framesEnabled; }
  void setFramesEnabled(bool enabled);
  bool hasScheduledFrame() const { return _frameRequested; }
  TimePoint lastFrameTime() const { return _lastFrameTime; }

  void handleFrame(TimePoint frameTime);

 private:
  EventLoop& _loop;
  VsyncSource& _vsync;
  std::map<std::uint64_t, FrameCallback> _transientCallbacks;
  // The callbacks of the frame being run; a cancel during the frame reaches them too.
  std::map<std::uint64_t, FrameCallback> _runningCallbacks;
  std::vector<FrameCallback> _persistentCallbacks;
  std::vector<FrameCallback> _postFrameCallbacks;
  std::uint64_t _nextCallbackId = 1;
  bool _framesEnabled = true;
  bool _frameRequested = false;
  // A frame asked for while frames were disabled, requested when they come back.
  bool _frameWanted = false;
  TimePoint _lastFrameTime{0};
  LifetimeToken _lifetime;
};

}  // namespace toolkit
