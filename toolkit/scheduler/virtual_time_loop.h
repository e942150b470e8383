#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/async/event_loop.h"
#include "toolkit/scheduler/vsync_source.h"

namespace toolkit {

// An event loop on virtual time: nothing sleeps; `advance` moves the monotonic clock forward and
// runs, in due order, every task, timer and display frame that falls due on the way. The wall
// clock runs along with it from wherever it was last set. The loop also serves display frames at
// a settable rate (60 Hz unless told otherwise) and keeps the debug log and every uncaught error
// for inspection. It installs itself as the current loop for its lifetime.
class VirtualTimeLoop : public EventLoop, public VsyncSource {
 public:
  VirtualTimeLoop();
  ~VirtualTimeLoop() override;

  TimePoint monotonicNow() const override { return _now; }
  WallClockReading wallClockNow() const override;

  // Runs everything due within the next `span`, then leaves the clock at now + span.
  void advance(Duration span);
  void advanceTo(TimePoint target);
  // Runs what is due now (posted tasks, microtasks, timers due at this moment).
  void runUntilIdle();

  void setWallClock(std::int64_t utcMilliseconds, std::chrono::milliseconds localOffset);
  void setFrameRate(double framesPerSecond);
  double frameRate() const { return _vsync.rate(); }
  void requestFrame(std::function<void(TimePoint frameTime)> onFrame) override;
  std::optional<VsyncSchedule> vsyncSchedule() const override { return _vsync; }
  // How often a frame was asked for, merged requests included.
  int frameRequests() const { return _frameRequests; }
  int framesDelivered() const { return _framesDelivered; }

  const std::vector<std::string>& logLines() const { return _logLines; }
  void clearLog() { _logLines.clear(); }
  // Also echo log lines to standard error (handy while debugging a test).
  void setEchoLog(bool echo) { _echoLog = echo; }
  const std::vector<std::exception_ptr>& uncaughtErrors() const { return _uncaughtErrors; }
  std::vector<std::string> uncaughtErrorMessages() const;
  void clearUncaughtErrors() { _uncaughtErrors.clear(); }

 private:
  void deliverFrame(TimePoint frameTime);

  EventLoopScope _scope;
  TimePoint _now{0};
  std::int64_t _wallBaseUtcMilliseconds = 1'767'225'600'000;  // 2026-01-01T00:00:00Z
  TimePoint _wallBaseMonotonic{0};
  std::chrono::milliseconds _localOffset{0};
  VsyncSchedule _vsync;
  int _frameRequests = 0;
  std::function<void(TimePoint)> _pendingFrame;
  std::optional<TimePoint> _pendingFrameTime;
  int _framesDelivered = 0;
  std::vector<std::string> _logLines;
  std::vector<std::exception_ptr> _uncaughtErrors;
  bool _echoLog = false;
};

}  // namespace toolkit
