#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "toolkit/async/event_loop.h"
#include "toolkit/async/timer.h"
#include "toolkit/foundation/lifetime_token.h"
#include "toolkit/scheduler/vsync_source.h"

namespace toolkit {

using FrameCallback = std::function<void(TimePoint frameTime)>;

// Runs one display frame in a fixed order: the tickers' frame callbacks, microtasks, the
// persistent frame phases (build, layout, paint, present), the post-frame callbacks, microtasks.
// Frames are requested only while somebody needs one, and not at all while frames are disabled
// (the application in the background): requests made meanwhile wait for frames to come back.
//
// A frame callback may wait for a later vsync. Then no frame is requested on its account until
// shortly before that vsync: one timer wakes the scheduler half a vsync interval ahead, and the
// request made then is answered at that vsync. This keeps an animation whose picture changes a
// few times a second from waking the application at the display's rate.
class FrameScheduler {
 public:
  FrameScheduler(EventLoop& loop, VsyncSource& vsync);
  FrameScheduler(const FrameScheduler&) = delete;
  FrameScheduler& operator=(const FrameScheduler&) = delete;
  ~FrameScheduler() = default;

  // A one-shot callback at the next frame; returns an id for cancelling it.
  std::uint64_t scheduleFrameCallback(FrameCallback callback);
  // A one-shot callback at the first frame at or after `earliest`, or at the last frame at or
  // before `latest` when that comes sooner; never before the next frame. Without a known vsync
  // schedule, or with paced frames off, it is a callback at the next frame.
  std::uint64_t scheduleFrameCallbackBetween(TimePoint earliest, TimePoint latest,
                                             FrameCallback callback);
  void cancelFrameCallback(std::uint64_t id);
  void addPersistentFrameCallback(FrameCallback callback);
  void addPostFrameCallback(FrameCallback callback);

  // Asks for a frame for the persistent phases; one asked for while the tickers of a frame run is
  // that frame.
  void scheduleFrame();
  bool framesEnabled() const { return _framesEnabled; }
  void setFramesEnabled(bool enabled);
  // Whether a frame is requested, or will be for a callback that waits for a later vsync.
  bool hasScheduledFrame() const;
  TimePoint lastFrameTime() const { return _lastFrameTime; }
  // The latest frame that a callback renewed at every frame would have had by now: the latest
  // vsync before now, or the latest frame run when that is later; none while neither is known.
  std::optional<TimePoint> latestFrame() const;
  TimePoint now() const { return _loop.monotonicNow(); }
  // When frames were last enabled; none while they have never been disabled.
  std::optional<TimePoint> framesEnabledSince() const { return _framesEnabledSince; }

  // Paced frames (the default) let callbacks wait for their vsync; without, every callback runs
  // at the next frame, as for a comparison with a frame at every vsync.
  bool pacedFrames() const { return _pacedFrames; }
  void setPacedFrames(bool paced);

  void handleFrame(TimePoint frameTime);

 private:
  struct PendingCallback {
    FrameCallback callback;
    // The vsync it waits for; none for the next frame.
    std::optional<TimePoint> vsync;
  };

  bool isDue(const PendingCallback& pending, TimePoint frameTime) const;
  // A frame, now or once frames are enabled again.
  void askForFrame();
  void requestFrame();
  // Asks for the frame that the earliest waiting callback needs, now or by the pacing timer.
  void planFrames();
  Duration halfInterval() const;

  EventLoop& _loop;
  VsyncSource& _vsync;
  std::map<std::uint64_t, PendingCallback> _transientCallbacks;
  // The callbacks of the frame being run; a cancel during the frame reaches them too.
  std::map<std::uint64_t, FrameCallback> _runningCallbacks;
  std::vector<FrameCallback> _persistentCallbacks;
  std::vector<FrameCallback> _postFrameCallbacks;
  std::uint64_t _nextCallbackId = 1;
  bool _framesEnabled = true;
  bool _frameRequested = false;
  // A frame asked for while frames were disabled, requested when they come back.
  bool _frameWanted = false;
  bool _pacedFrames = true;
  bool _handlingFrame = false;
  bool _runningTickers = false;
  TimePoint _lastFrameTime{0};
  bool _hadFrame = false;
  std::optional<TimePoint> _framesEnabledSince;
  Timer _pacingTimer;
  std::optional<TimePoint> _pacingWake;
  LifetimeToken _lifetime;
};

}  // namespace toolkit
