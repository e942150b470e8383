#include "engine/headless/headless_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/headless/headless_abi.h"
#include "toolkit/foundation/errors.h"
#include "toolkit/painting/png_encoder.h"

namespace engine {

using Owner = TimedTaskQueue::Owner;

namespace {

std::string utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

HeadlessEngine::HeadlessEngine() : _api(makeHeadlessEngineApi(this)) {}

HeadlessEngine::~HeadlessEngine() = default;

PimletResult HeadlessEngine::startApp(const EntryPoint& entryPoint,
                                      const std::vector<std::string>& arguments) {
  std::vector<const char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const auto& argument : arguments) {
    argv.push_back(argument.c_str());
  }
  argv.push_back(nullptr);
  return entryPoint(&_api, static_cast<int32_t>(arguments.size()), argv.data());
}

void HeadlessEngine::advanceTo(TimePoint target) {
  for (;;) {
    const std::optional<TimePoint> taskDue = _queue.nextDue();
    const bool frameFirst = _pendingVsync && (!taskDue || *_pendingVsync < *taskDue);
    const std::optional<TimePoint> next = frameFirst ? _pendingVsync : taskDue;
    if (!next || *next > target) {
      break;
    }
    _queue.advanceClockTo(*next);
    if (frameFirst) {
      deliverFrame();
    } else {
      _queue.takeNext()();
    }
  }
  _queue.advanceClockTo(target);
}

void HeadlessEngine::setWallClock(std::int64_t utcMilliseconds,
                                  std::chrono::milliseconds localOffset) {
  _wallBaseUtcMilliseconds = utcMilliseconds;
  _wallBaseMonotonic = now();
  _localOffset = localOffset;
}

void HeadlessEngine::setFrameRate(double framesPerSecond) {
  _frameRate = framesPerSecond > 0 ? framesPerSecond : 60.0;
  if (_pendingVsync) {
    _pendingVsync = nextVsyncAfter(now());
  }
}

TimePoint HeadlessEngine::nextVsyncAfter(TimePoint time) const {
  // Vsync k falls at round(k / rate) seconds; computed from k, so no drift builds up.
  const double interval = 1'000'000.0 / _frameRate;
  auto k = static_cast<std::int64_t>(std::floor(static_cast<double>(time.count()) / interval));
  for (;; ++k) {
    const TimePoint candidate{std::llround(static_cast<double>(k) * interval)};
    if (candidate > time) {
      return candidate;
    }
  }
}

void HeadlessEngine::deliverFrame() {
  _pendingVsync.reset();
  ++_framesDelivered;
  if (_callbacks.on_frame != nullptr) {
    _callbacks.on_frame(_callbacks.user_data, now().count());
  }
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
  metrics.physical_width = static_cast<int32_t>(std::llround(logicalWidth * devicePixelRatio));
  metrics.physical_height = static_cast<int32_t>(std::llround(logicalHeight * devicePixelRatio));
  metrics.device_pixel_ratio = devicePixelRatio;
  if (metrics.physical_width == _metrics.physical_width &&
      metrics.physical_height == _metrics.physical_height &&
      metrics.device_pixel_ratio == _metrics.device_pixel_ratio) {
    return;
  }
  _metrics = metrics;
  _queue.postNow(Owner::engine, [this, metrics] {
    if (_callbacks.on_metrics_changed != nullptr) {
      _callbacks.on_metrics_changed(_callbacks.user_data, &metrics);
    }
  });
}

void HeadlessEngine::injectPointer(PimletPointerPhase phase, double x, double y,
                                   std::int64_t pointerId) {
  PimletPointerEvent event{};
  event.struct_size = sizeof(PimletPointerEvent);
  event.phase = phase;
  event.pointer_id = pointerId;
  event.x = x;
  event.y = y;
  event.timestamp_us = now().count();
  _queue.postNow(Owner::engine, [this, event] {
    if (_callbacks.on_pointer_event != nullptr) {
      _callbacks.on_pointer_event(_callbacks.user_data, &event);
    }
  });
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
  _queue.postNow(Owner::engine, [this, state] {
    if (_callbacks.on_lifecycle_changed != nullptr) {
      _callbacks.on_lifecycle_changed(_callbacks.user_data, state);
    }
  });
}

void HeadlessEngine::setProgramFolder(const std::filesystem::path& folder) {
  _programFolder = utf8(folder);
}

void HeadlessEngine::setApplicationDataFolder(const std::filesystem::path& folder) {
  _applicationDataFolder = utf8(folder);
}

void HeadlessEngine::appPostTask(PimletTaskCallback callback, void* userData) {
  if (_appGone || callback == nullptr) {
    return;
  }
  _queue.postNow(Owner::app, [callback, userData] { callback(userData); });
}

PimletTaskId HeadlessEngine::appPostDelayedTask(std::int64_t delayUs, PimletTaskCallback callback,
                                                void* userData) {
  if (_appGone || callback == nullptr) {
    return 0;
  }
  const TimePoint due = now() + Duration(std::max<std::int64_t>(delayUs, 0));
  return _queue.post(due, Owner::app, [callback, userData] { callback(userData); });
}

void HeadlessEngine::appCancelTask(PimletTaskId id) {
  _queue.cancel(id);
}

void HeadlessEngine::appWallClock(std::int64_t* utcMs, std::int64_t* localOffsetMs) const {
  const auto sinceBase =
      std::chrono::duration_cast<std::chrono::milliseconds>(now() - _wallBaseMonotonic);
  if (utcMs != nullptr) {
    *utcMs = _wallBaseUtcMilliseconds + sinceBase.count();
  }
  if (localOffsetMs != nullptr) {
    *localOffsetMs = _localOffset.count();
  }
}

void HeadlessEngine::appSetCallbacks(const PimletAppCallbacks* callbacks) {
  _callbacks = PimletAppCallbacks{};
  if (_appGone || callbacks == nullptr) {
    return;
  }
  // Only the part the app's struct covers; fields of a newer engine stay null.
  const std::size_t size = std::min<std::size_t>(callbacks->struct_size, sizeof(_callbacks));
  std::memcpy(&_callbacks, callbacks, size);
  _callbacks.struct_size = static_cast<uint32_t>(size);
}

void HeadlessEngine::appRelease() {
  _appGone = true;
  _callbacks = PimletAppCallbacks{};
  _pendingVsync.reset();
  _queue.dropAppTasks();
  _messenger.releaseApp();
}

void HeadlessEngine::appRequestFrame() {
  if (_appGone || _pendingVsync) {
    return;
  }
  _pendingVsync = nextVsyncAfter(now());
}

PimletResult HeadlessEngine::appPresentFrame(const void* pixels, int32_t width, int32_t height,
                                             int32_t strideBytes) {
  constexpr int maximumSide = toolkit::Surface::maximumSide;
  if (width < 0 || height < 0 || width > maximumSide || height > maximumSide ||
      static_cast<std::int64_t>(strideBytes) < std::int64_t{width} * 4 ||
      (pixels == nullptr && width > 0 && height > 0)) {
    return PIMLET_RESULT_INVALID_ARGUMENT;
  }
  toolkit::Surface frame(width, height);
  const auto* source = static_cast<const std::uint8_t*>(pixels);
  // A frame without pixels has no rows to copy, and may come without pixel data.
  for (int y = 0; width > 0 && y < height; ++y) {
    std::memcpy(frame.row(y), source + static_cast<std::size_t>(y) * strideBytes,
                static_cast<std::size_t>(width) * 4);
  }
  _lastFrame = std::move(frame);
  ++_framesPresented;
  return PIMLET_RESULT_OK;
}

void HeadlessEngine::appGetWindowMetrics(PimletWindowMetrics* metrics) const {
  if (metrics == nullptr) {
    return;
  }
  // Fills what the caller's struct has room for and leaves its size as the caller set it.
  const std::size_t size = std::min<std::size_t>(metrics->struct_size, sizeof(_metrics));
  const std::size_t skip = sizeof(metrics->struct_size);
  if (size > skip) {
    std::memcpy(reinterpret_cast<char*>(metrics) + skip,
                reinterpret_cast<const char*>(&_metrics) + skip, size - skip);
  }
}

void HeadlessEngine::appReadAsset(const char* key, PimletAssetCallback callback, void* userData) {
  if (_appGone || callback == nullptr) {
    return;
  }
  // Read when the result is due, as a platform read finishes after the request.
  _queue.postNow(Owner::app,
                 [this, key = std::string(key != nullptr ? key : ""), callback, userData] {
                   const std::optional<Bytes> bytes = _assets.read(key);
                   if (bytes) {
                     callback(userData, PIMLET_RESULT_OK, bytes->data(), bytes->size());
                   } else {
                     callback(userData, PIMLET_RESULT_NOT_FOUND, nullptr, 0);
                   }
                 });
}

void HeadlessEngine::appLog(std::string_view text) {
  _logLines.emplace_back(text);
  if (_echoLog) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  }
}

void HeadlessEngine::appExit(int32_t exitCode) {
  if (_exitCode) {
    return;
  }
  _exitCode = exitCode;
  appRelease();
}

}  // namespace engine
