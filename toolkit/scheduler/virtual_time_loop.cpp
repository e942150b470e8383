/*
 * Runs an event loop on a clock that moves only when told to. advanceTo steps from one due moment
 * to the next, taking whichever of the next timer and the pending display frame comes first, and
 * drains all work due at each moment before moving on. Frame requests merge into one pending
 * callback whose time comes from the vsync schedule. The wall clock is derived from the monotonic
 * clock and the base that setWallClock fixes. Log lines and uncaught errors are kept for
 * inspection.
 */
#include "toolkit/scheduler/virtual_time_loop.h"

#include <cstdio>

#include "toolkit/foundation/errors.h"

namespace toolkit {

VirtualTimeLoop::VirtualTimeLoop() : _scope(*this) {
  setLogSink([this](std::string_view line) {
    _logLines.emplace_back(line);
    if (_echoLog) {
      std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
  });
  setUncaughtErrorHandler([this](std::exception_ptr error) {
    _uncaughtErrors.push_back(error);
    log("Unhandled exception: " + describeError(error));
  });
}

VirtualTimeLoop::~VirtualTimeLoop() {
  _pendingFrame = nullptr;
  discardPendingWork();
}

WallClockReading VirtualTimeLoop::wallClockNow() const {
  // Wall time is the base plus the virtual time since the base, cut to whole milliseconds: set to
  // 1000 at a monotonic 5 s, it reads 3500 at 7.5 s.
  const auto sinceBase =
      std::chrono::duration_cast<std::chrono::milliseconds>(_now - _wallBaseMonotonic);
  return WallClockReading{_wallBaseUtcMilliseconds + sinceBase.count(), _localOffset};
}

void VirtualTimeLoop::setWallClock(std::int64_t utcMilliseconds,
                                   std::chrono::milliseconds localOffset) {
  _wallBaseUtcMilliseconds = utcMilliseconds;
  _wallBaseMonotonic = _now;
  _localOffset = localOffset;
}

void VirtualTimeLoop::setFrameRate(double framesPerSecond) {
  // Frame k falls at round(k / rate) seconds from 0; computed from k, so no drift builds up.
  _vsync = VsyncSchedule(framesPerSecond, TimePoint{0});
  // Only a frame already waiting is moved. Its time is recomputed from now on the new grid.
  if (_pendingFrameTime) {
    _pendingFrameTime = _vsync.nextAfter(_now);
  }
}

void VirtualTimeLoop::requestFrame(std::function<void(TimePoint frameTime)> onFrame) {
  ++_frameRequests;
  // A second request before the frame replaces the callback and keeps the frame time computed
  // first.
  _pendingFrame = std::move(onFrame);
  if (!_pendingFrameTime) {
    _pendingFrameTime = _vsync.nextAfter(_now);
  }
}

void VirtualTimeLoop::deliverFrame(TimePoint frameTime) {
  // The callback is taken out and the pending state cleared before it runs, so a request made
  // inside it sets up the next frame instead of being wiped.
  auto onFrame = std::move(_pendingFrame);
  _pendingFrame = nullptr;
  _pendingFrameTime.reset();
  ++_framesDelivered;
  if (onFrame) {
    runGuarded([&] { onFrame(frameTime); });
  }
  drainMicrotasks();
}

void VirtualTimeLoop::runUntilIdle() {
  do {
    runDueWork();
  } while (hasPendingTasks());
}

void VirtualTimeLoop::advanceTo(TimePoint target) {
  runUntilIdle();
  for (;;) {
    std::optional<TimePoint> next = nextTimerDue();
    // The comparison is strict, so on a tie the timer runs first.
    const bool frameFirst = _pendingFrameTime && (!next || *_pendingFrameTime < *next);
    if (frameFirst) {
      next = _pendingFrameTime;
    }
    if (!next || *next > target) {
      break;
    }
    // max keeps the clock from going back when a timer was already overdue.
    _now = std::max(_now, *next);
    if (frameFirst) {
      deliverFrame(_now);
    }
    runUntilIdle();
  }
  _now = std::max(_now, target);
  runUntilIdle();
}

void VirtualTimeLoop::advance(Duration span) {
  advanceTo(_now + span);
}

std::vector<std::string> VirtualTimeLoop::uncaughtErrorMessages() const {
  std::vector<std::string> messages;
  for (const auto& error : _uncaughtErrors) {
    messages.push_back(errorMessage(error));
  }
  return messages;
}

}  // namespace toolkit
