/*
 * Drives the shared engine core on a virtual clock for tests. Time moves only when advanceTo runs.
 * On each turn it picks the earlier of the next queued task and the pending frame, jumps the clock
 * to it and runs it. The other methods turn test calls into the core's inputs (pointer events,
 * lifecycle, window metrics, vsync rate). They also serve as the core's hooks, storing presented
 * frames, log lines, folders and the exit code instead of touching a real system.
 */
#include "engine/headless/headless_engine.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/common/utf8_path.h"
#include "toolkit/foundation/errors.h"
#include "toolkit/painting/png_encoder.h"

namespace engine {

HeadlessEngine::HeadlessEngine() : EngineCore(virtualClock) {}

HeadlessEngine::~HeadlessEngine() = default;

PimletResult HeadlessEngine::startApp(const EntryPoint& entryPoint,
                                      const std::vector<std::string>& arguments) {
  // argv points into the strings of `arguments` and ends with a null entry, as C's main expects.
  // Both stay alive for the whole entry call.
  std::vector<const char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const auto& argument : arguments) {
    argv.push_back(argument.c_str());
  }
  argv.push_back(nullptr);
  return entryPoint(api(), static_cast<int32_t>(arguments.size()), argv.data());
}

void HeadlessEngine::advanceTo(TimePoint target) {
  for (;;) {
    const std::optional<TimePoint> taskDue = tasks().nextDue();
    const std::optional<TimePoint> frameDue = pendingFrame();
    // The strict less-than gives a tie to the task, which is how frames come after work due at the
    // same moment.
    const bool frameFirst = frameDue && (!taskDue || *frameDue < *taskDue);
    const std::optional<TimePoint> next = frameFirst ? frameDue : taskDue;
    // Work due after `target` stays queued; for example, a task at 12 ms is not run by
    // advanceTo(10 ms). With nothing queued, the loop also ends.
    if (!next || *next > target) {
      break;
    }
    // A moment counts once however many items run at it: three tasks due at 5 ms add one wake-up.
    if (!_lastWakeUp || *next != *_lastWakeUp) {
      ++_wakeUps;
      _lastWakeUp = *next;
    }
    // The clock moves before the item runs, so now() inside a task or frame reads its due time.
    virtualClock.advanceTo(*next);
    if (frameFirst) {
      ++_framesDelivered;
      deliverFrame(now());
    } else {
      // The task is removed before it runs, so whatever it posts or cancels sees a queue without
      // it. New items due by `target` are picked up on a later turn.
      tasks().takeNext()();
    }
  }
  // The clock ends at `target` even when the last item was earlier. runUntilIdle passes now(), so
  // only work already due runs, including work posted for now by that work.
  virtualClock.advanceTo(target);
}

void HeadlessEngine::setWallClock(std::int64_t utcMilliseconds,
                                  std::chrono::milliseconds localOffset) {
  _wallBaseUtcMilliseconds = utcMilliseconds;
  // From here the wall clock runs with virtual time: readWallClock adds the virtual time elapsed
  // since this moment to the UTC base.
  _wallBaseMonotonic = now();
  _localOffset = localOffset;
}

void HeadlessEngine::setFrameRate(double framesPerSecond) {
  // Phase 0 puts vsyncs at virtual 0 and every interval after; at 60 Hz they fall at 0, 16667 and
  // 33333 µs, each rounded from k.
  setVsync(VsyncSchedule(framesPerSecond, TimePoint{0}));
}

void HeadlessEngine::writeLastFramePng(const std::filesystem::path& path) const {
  if (!_lastFrame) {
    throw toolkit::StateError("No frame was presented");
  }
  toolkit::writePng(*_lastFrame, path);
}

void HeadlessEngine::setWindowMetrics(double logicalWidth, double logicalHeight,
                                      double devicePixelRatio) {
  PimletWindowMetrics metrics{};
  metrics.struct_size = sizeof(PimletWindowMetrics);
  // For example, 400 logical at ratio 1.5 gives 600 physical, and 333 gives 499.5, which llround
  // makes 500.
  metrics.physical_width = static_cast<int32_t>(std::llround(logicalWidth * devicePixelRatio));
  metrics.physical_height = static_cast<int32_t>(std::llround(logicalHeight * devicePixelRatio));
  metrics.device_pixel_ratio = devicePixelRatio;
  EngineCore::setWindowMetrics(metrics);
}

void HeadlessEngine::injectPointer(PimletPointerPhase phase, double x, double y,
                                   std::int64_t pointerId) {
  PimletPointerEvent event{};
  event.struct_size = sizeof(PimletPointerEvent);
  event.phase = phase;
  event.pointer_id = pointerId;
  event.x = x;
  event.y = y;
  // Stamped with the virtual time at injection; it reaches the app only when the clock is
  // advanced.
  event.timestamp_us = now().count();
  queuePointerEvent(event);
}

void HeadlessEngine::pointerDown(double x, double y, std::int64_t pointerId) {
  injectPointer(PIMLET_POINTER_DOWN, x, y, pointerId);
}

void HeadlessEngine::pointerMove(double x, double y, std::int64_t pointerId) {
  injectPointer(PIMLET_POINTER_MOVE, x, y, pointerId);
}

void HeadlessEngine::pointerUp(double x, double y, std::int64_t pointerId) {
  injectPointer(PIMLET_POINTER_UP, x, y, pointerId);
}

void HeadlessEngine::pointerCancel(double x, double y, std::int64_t pointerId) {
  injectPointer(PIMLET_POINTER_CANCEL, x, y, pointerId);
}

void HeadlessEngine::setLifecycleState(PimletLifecycleState state) {
  queueLifecycleState(state);
}

void HeadlessEngine::setProgramFolder(const std::filesystem::path& folder) {
  _programFolder = utf8FromPath(folder);
}

void HeadlessEngine::setApplicationDataFolder(const std::filesystem::path& folder) {
  _applicationDataFolder = utf8FromPath(folder);
}

PimletResult HeadlessEngine::showFrame(const void* pixels, int32_t width, int32_t height,
                                       int32_t strideBytes) {
  // Fails the build if the core lets through a frame side larger than a Surface can hold.
  static_assert(toolkit::Surface::maximumSide >= maximumFrameSide);
  toolkit::Surface frame(width, height);
  const auto* source = static_cast<const std::uint8_t*>(pixels);
  // A frame without pixels has no rows to copy, and may come without pixel data.
  for (int y = 0; width > 0 && y < height; ++y) {
    // Only width × 4 bytes per row are copied, so any padding past that in each stride is dropped.
    std::memcpy(frame.row(y), source + static_cast<std::size_t>(y) * strideBytes,
                static_cast<std::size_t>(width) * 4);
  }
  _lastFrame = std::move(frame);
  ++_framesPresented;
  return PIMLET_RESULT_OK;
}

void HeadlessEngine::readWallClock(std::int64_t* utcMs, std::int64_t* localOffsetMs) const {
  // duration_cast truncates: 2,500 µs since the base adds 2 ms.
  const auto sinceBase =
      std::chrono::duration_cast<std::chrono::milliseconds>(now() - _wallBaseMonotonic);
  *utcMs = _wallBaseUtcMilliseconds + sinceBase.count();
  *localOffsetMs = _localOffset.count();
}

std::optional<HeadlessEngine::Bytes> HeadlessEngine::readAsset(const std::string& key) const {
  return _assets.read(key);
}

void HeadlessEngine::writeLog(std::string_view line) {
  // The line is stored even when echoing, so logLines() holds every line.
  _logLines.emplace_back(line);
  if (_echoLog) {
    // %.*s prints exactly the view's bytes, since a string_view need not end in a null.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  }
}

}  // namespace engine
