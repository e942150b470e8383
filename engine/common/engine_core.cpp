/*
 * Implements the engine side of the C table handed to the app. The constructor fills `_api` with
 * EngineCoreTable's static functions; each casts the engine pointer back to this object and calls
 * the matching app method. App methods check `_appReleased` and queue their work on `_tasks`. The
 * app's own tasks and asset reads are app-owned, so `releaseApp` drops them; events are
 * engine-owned and look up `_callbacks` only when they run. A frame request sets `_pendingFrame`
 * to a vsync and calls `onWakeNeeded`, and the concrete engine later calls `deliverFrame`.
 */
#include "engine/common/engine_core.h"

#include <algorithm>
#include <cstring>

#include "engine/common/asset_key.h"
#include "engine/common/guarded.h"

namespace engine {

using Owner = TaskQueue::Owner;

namespace {

// Copies the app's buffer into owned bytes. A null pointer or a zero size gives an empty vector,
// so a null pointer with a nonzero size reads as an empty message.
EngineCore::Bytes bytesOf(const uint8_t* data, size_t size) {
  if (data == nullptr || size == 0) {
    return {};
  }
  return EngineCore::Bytes(data, data + size);
}

// Fills what the caller's struct has room for and leaves its size as the caller set it.
template <typename Struct>
void fillUpToCallerSize(Struct* target, const Struct& source) {
  // The size field itself is never overwritten. For example, if the caller's struct_size is 16,
  // the engine's struct is 24 and the size field takes 4 bytes, then bytes 4 to 15 are copied. A
  // caller size no larger than the size field copies nothing.
  const std::size_t size = std::min<std::size_t>(target->struct_size, sizeof(source));
  const std::size_t skip = sizeof(target->struct_size);
  if (size > skip) {
    std::memcpy(reinterpret_cast<char*>(target) + skip,
                reinterpret_cast<const char*>(&source) + skip, size - skip);
  }
}

}  // namespace

// The C functions of the table: each forwards to the engine and lets no exception out.
struct EngineCoreTable {
  static EngineCore& self(PimletEngine* engine) { return *reinterpret_cast<EngineCore*>(engine); }

  static void postTask(PimletEngine* engine, PimletTaskCallback callback, void* userData) noexcept {
    guarded([&] { self(engine).appPostTask(callback, userData); });
  }
  static PimletTaskId postDelayedTask(PimletEngine* engine, int64_t delayUs,
                                      PimletTaskCallback callback, void* userData) noexcept {
    // If the engine's bookkeeping throws, the post reports id 0, the same as a rejected post.
    return guarded([&] { return self(engine).appPostDelayedTask(delayUs, callback, userData); },
                   PimletTaskId{0});
  }
  static void cancelTask(PimletEngine* engine, PimletTaskId id) noexcept {
    guarded([&] { self(engine).appCancelTask(id); });
  }
  static int64_t monotonicNow(PimletEngine* engine) noexcept { return self(engine).now().count(); }
  static void wallClockNow(PimletEngine* engine, int64_t* utcMs, int64_t* localOffsetMs) noexcept {
    guarded([&] { self(engine).appWallClock(utcMs, localOffsetMs); });
  }
  static void setAppCallbacks(PimletEngine* engine, const PimletAppCallbacks* callbacks) noexcept {
    self(engine).appSetCallbacks(callbacks);
  }
  static void releaseApp(PimletEngine* engine) noexcept {
    guarded([&] { self(engine).releaseApp(); });
  }
  static void requestFrame(PimletEngine* engine) noexcept {
    guarded([&] { self(engine).appRequestFrame(); });
  }
  static PimletResult presentFrame(PimletEngine* engine, const void* pixels, int32_t width,
                                   int32_t height, int32_t strideBytes) noexcept {
    return guarded([&] { return self(engine).appPresentFrame(pixels, width, height, strideBytes); },
                   PimletResult{PIMLET_RESULT_FAILED});
  }
  static void getWindowMetrics(PimletEngine* engine, PimletWindowMetrics* metrics) noexcept {
    self(engine).appGetWindowMetrics(metrics);
  }
  static void getVsyncTiming(PimletEngine* engine, PimletVsyncTiming* timing) noexcept {
    self(engine).appGetVsyncTiming(timing);
  }
  static void sendMessage(PimletEngine* engine, const char* channel, const uint8_t* data,
                          size_t size, PimletReplyCallback reply, void* userData) noexcept {
    guarded([&] { self(engine).appSendMessage(channel, data, size, reply, userData); });
  }
  static void setMessageHandler(PimletEngine* engine, const char* channel,
                                PimletMessageHandler handler, void* userData) noexcept {
    guarded([&] { self(engine).appSetMessageHandler(channel, handler, userData); });
  }
  static PimletResult respond(PimletEngine* engine, PimletResponseId response, const uint8_t* data,
                              size_t size) noexcept {
    return guarded([&] { return self(engine).appRespond(response, data, size); },
                   PimletResult{PIMLET_RESULT_FAILED});
  }
  static void readAsset(PimletEngine* engine, const char* key, PimletAssetCallback callback,
                        void* userData) noexcept {
    guarded([&] { self(engine).appReadAsset(key, callback, userData); });
  }
  static const char* programFolder(PimletEngine* engine) noexcept {
    return self(engine).appProgramFolder();
  }
  static const char* applicationDataFolder(PimletEngine* engine) noexcept {
    return self(engine).appApplicationDataFolder();
  }
  static void logMessage(PimletEngine* engine, const char* text, size_t size) noexcept {
    guarded([&] { self(engine).appLog(text, size); });
  }
  static void exitProcess(PimletEngine* engine, int32_t exitCode) noexcept {
    guarded([&] { self(engine).appExit(exitCode); });
  }
};

// Members are initialised in declaration order, so `_tasks` is built from the clock before
// `_messages` takes it. The wake observer is set last, once the table is complete.
EngineCore::EngineCore(const MonotonicClock& clock) : _clock(clock), _tasks(clock) {
  _api.struct_size = sizeof(PimletEngineApi);
  _api.abi_version = PIMLET_APP_ABI_VERSION;
  _api.engine = reinterpret_cast<PimletEngine*>(this);
  _api.post_task = &EngineCoreTable::postTask;
  _api.post_delayed_task = &EngineCoreTable::postDelayedTask;
  _api.cancel_task = &EngineCoreTable::cancelTask;
  _api.monotonic_now_us = &EngineCoreTable::monotonicNow;
  _api.wall_clock_now = &EngineCoreTable::wallClockNow;
  _api.set_app_callbacks = &EngineCoreTable::setAppCallbacks;
  _api.release_app = &EngineCoreTable::releaseApp;
  _api.request_frame = &EngineCoreTable::requestFrame;
  _api.present_frame = &EngineCoreTable::presentFrame;
  _api.get_window_metrics = &EngineCoreTable::getWindowMetrics;
  _api.send_message = &EngineCoreTable::sendMessage;
  _api.set_message_handler = &EngineCoreTable::setMessageHandler;
  _api.respond = &EngineCoreTable::respond;
  _api.read_asset = &EngineCoreTable::readAsset;
  _api.program_folder = &EngineCoreTable::programFolder;
  _api.application_data_folder = &EngineCoreTable::applicationDataFolder;
  _api.log_message = &EngineCoreTable::logMessage;
  _api.exit_process = &EngineCoreTable::exitProcess;
  _api.get_vsync_timing = &EngineCoreTable::getVsyncTiming;
  _tasks.setEarlierDueObserver([this] { onWakeNeeded(); });
}

EngineCore::~EngineCore() {
  // Removes the observer before the members are torn down, so the queue cannot call the virtual
  // `onWakeNeeded` on an engine being destroyed.
  _tasks.setEarlierDueObserver({});
}

void EngineCore::releaseApp() {
  _appReleased = true;
  // Engine-owned tasks that are already queued, such as pointer and metrics events, check their
  // callback when they run, so clearing `_callbacks` silences them. `dropAppTasks` removes the
  // app's own tasks.
  _callbacks = PimletAppCallbacks{};
  _pendingFrame.reset();
  _tasks.dropAppTasks();
  _messages.releaseApp();
}

void EngineCore::setVsync(const VsyncSchedule& schedule) {
  _vsync = schedule;
  // Only a pending request moves; without one, the new schedule applies from the next request.
  if (_pendingFrame) {
    _pendingFrame = nextFrameVsync();
    onWakeNeeded();
  }
}

// For example, if the last frame was delivered for time 32 while the clock reads 30, the base is
// 32. The request then gets the vsync after 32, not a second frame at 32.
TimePoint EngineCore::nextFrameVsync() const {
  // A frame may run a little before its vsync; a request made then waits for the vsync after.
  return _vsync.nextAfter(_lastFrameTime ? std::max(now(), *_lastFrameTime) : now());
}

void EngineCore::deliverFrame(TimePoint frameTime) {
  // The request ends before the app is called, so a `request_frame` made inside `on_frame` starts
  // a new request.
  _pendingFrame.reset();
  // Keeps the latest time, so a frame delivered with an earlier time never pulls `_lastFrameTime`
  // back.
  _lastFrameTime = _lastFrameTime ? std::max(*_lastFrameTime, frameTime) : frameTime;
  if (_callbacks.on_frame != nullptr) {
    _callbacks.on_frame(_callbacks.user_data, frameTime.count());
  }
}

void EngineCore::setWindowMetrics(const PimletWindowMetrics& metrics) {
  // Only the size and the pixel ratio are compared. A change in any other field alone is neither
  // stored nor queued.
  if (metrics.physical_width == _metrics.physical_width &&
      metrics.physical_height == _metrics.physical_height &&
      metrics.device_pixel_ratio == _metrics.device_pixel_ratio) {
    return;
  }
  _metrics = metrics;
  _metrics.struct_size = sizeof(PimletWindowMetrics);
  // The lambda holds a copy, so each queued event reports the metrics as they were when set, even
  // if they change again before it runs.
  _tasks.postNow(Owner::engine, [this, copy = _metrics] {
    if (_callbacks.on_metrics_changed != nullptr) {
      _callbacks.on_metrics_changed(_callbacks.user_data, &copy);
    }
  });
}

void EngineCore::setInitialWindowMetrics(const PimletWindowMetrics& metrics) {
  _metrics = metrics;
  _metrics.struct_size = sizeof(PimletWindowMetrics);
}

void EngineCore::queuePointerEvent(const PimletPointerEvent& event) {
  // Engine-owned, so the event survives `dropAppTasks`. After release the callbacks are null and
  // the event does nothing.
  _tasks.postNow(Owner::engine, [this, event] {
    if (_callbacks.on_pointer_event != nullptr) {
      _callbacks.on_pointer_event(_callbacks.user_data, &event);
    }
  });
}

void EngineCore::queueLifecycleState(PimletLifecycleState state) {
  _tasks.postNow(Owner::engine, [this, state] {
    if (_callbacks.on_lifecycle_changed != nullptr) {
      _callbacks.on_lifecycle_changed(_callbacks.user_data, state);
    }
  });
}

void EngineCore::appPostTask(PimletTaskCallback callback, void* userData) {
  if (_appReleased || callback == nullptr) {
    return;
  }
  // App-owned, so `releaseApp` drops the task if it has not run yet.
  _tasks.postNow(Owner::app, [callback, userData] { callback(userData); });
}

PimletTaskId EngineCore::appPostDelayedTask(std::int64_t delayUs, PimletTaskCallback callback,
                                            void* userData) {
  if (_appReleased || callback == nullptr) {
    return 0;
  }
  ++_delayedTaskCount;
  // A delay too long for the clock waits for ever, which is what it asks for in practice.
  const std::int64_t room = INT64_MAX - now().count();
  // A negative delay becomes 0. For example, with the clock at 5000 and a delay of INT64_MAX,
  // `room` is INT64_MAX - 5000, so `due` is exactly INT64_MAX and does not overflow.
  const TimePoint due = now() + Duration(std::clamp<std::int64_t>(delayUs, 0, room));
  return _tasks.post(due, Owner::app, [callback, userData] { callback(userData); });
}

void EngineCore::appCancelTask(PimletTaskId id) {
  _tasks.cancel(id, Owner::app);
}

void EngineCore::appWallClock(std::int64_t* utcMs, std::int64_t* localOffsetMs) const {
  std::int64_t utc = 0;
  std::int64_t offset = 0;
  readWallClock(&utc, &offset);
  if (utcMs != nullptr) {
    *utcMs = utc;
  }
  if (localOffsetMs != nullptr) {
    *localOffsetMs = offset;
  }
}

void EngineCore::appSetCallbacks(const PimletAppCallbacks* callbacks) {
  // Cleared first, so a null pointer, or a call after release, leaves the app with no callbacks at
  // all.
  _callbacks = PimletAppCallbacks{};
  if (_appReleased || callbacks == nullptr) {
    return;
  }
  // Only the part the app's struct covers; fields of a newer engine stay null.
  const std::size_t size = std::min<std::size_t>(callbacks->struct_size, sizeof(_callbacks));
  // The app's struct_size is copied too and then replaced. For example, an app struct of 40 bytes
  // against an engine struct of 56 copies 40 bytes and leaves the rest null; an app struct of 80
  // copies 56.
  std::memcpy(&_callbacks, callbacks, size);
  _callbacks.struct_size = static_cast<uint32_t>(size);
}

void EngineCore::appRequestFrame() {
  if (_appReleased) {
    return;
  }
  // Every call counts, including one that joins a frame already pending, which adds no second
  // frame.
  ++_frameRequestCount;
  if (_pendingFrame) {
    return;
  }
  _pendingFrame = nextFrameVsync();
  onWakeNeeded();
}

PimletResult EngineCore::appPresentFrame(const void* pixels, int32_t width, int32_t height,
                                         int32_t strideBytes) {
  // Arguments are checked before the release flag, so a bad call gets INVALID_ARGUMENT even after
  // release. The stride must cover 4 bytes per pixel: width 100 needs a stride of at least 400,
  // compared in 64 bits. Pixels may be null only when the frame has no area.
  if (width < 0 || height < 0 || width > maximumFrameSide || height > maximumFrameSide ||
      static_cast<std::int64_t>(strideBytes) < std::int64_t{width} * 4 ||
      (pixels == nullptr && width > 0 && height > 0)) {
    return PIMLET_RESULT_INVALID_ARGUMENT;
  }
  if (_appReleased) {
    return PIMLET_RESULT_FAILED;
  }
  return showFrame(pixels, width, height, strideBytes);
}

void EngineCore::appGetWindowMetrics(PimletWindowMetrics* metrics) const {
  if (metrics != nullptr) {
    fillUpToCallerSize(metrics, _metrics);
  }
}

void EngineCore::appGetVsyncTiming(PimletVsyncTiming* timing) const {
  if (timing != nullptr) {
    // The whole struct is built first and then cut to the caller's size, so an app with a smaller
    // struct gets only the fields it knows.
    PimletVsyncTiming current{};
    current.frames_per_second = _vsync.rate();
    current.phase_us = _vsync.phase().count();
    fillUpToCallerSize(timing, current);
  }
}

void EngineCore::appSendMessage(const char* channel, const uint8_t* data, size_t size,
                                PimletReplyCallback reply, void* userData) {
  if (_appReleased || channel == nullptr) {
    return;
  }
  _messages.sendFromApp(channel, bytesOf(data, size), reply, userData);
}

void EngineCore::appSetMessageHandler(const char* channel, PimletMessageHandler handler,
                                      void* userData) {
  if (_appReleased || channel == nullptr) {
    return;
  }
  _messages.setAppHandler(channel, handler, userData);
}

PimletResult EngineCore::appRespond(PimletResponseId response, const uint8_t* data, size_t size) {
  // The release flag is not checked here. After `releaseApp` the messenger holds no pending ids,
  // so a late answer gets INVALID_ARGUMENT.
  return _messages.respondFromApp(response, bytesOf(data, size));
}

void EngineCore::appReadAsset(const char* key, PimletAssetCallback callback, void* userData) {
  if (_appReleased || callback == nullptr) {
    return;
  }
  // Read when the result is due, as a platform read finishes after the request.
  _tasks.postNow(
      Owner::app, [this, key = std::string(key != nullptr ? key : ""), callback, userData] {
        const std::optional<Bytes> bytes = isValidAssetKey(key) ? readAsset(key) : std::nullopt;
        if (bytes) {
          // The bytes live only for the duration of the callback; an app that keeps them must copy
          // them.
          callback(userData, PIMLET_RESULT_OK, bytes->data(), bytes->size());
        } else {
          callback(userData, PIMLET_RESULT_NOT_FOUND, nullptr, 0);
        }
      });
}

const char* EngineCore::appProgramFolder() const {
  // The pointer stays valid as long as the engine's string is unchanged.
  return programFolder().c_str();
}

const char* EngineCore::appApplicationDataFolder() const {
  return applicationDataFolder().c_str();
}

void EngineCore::appLog(const char* text, size_t size) {
  // A null text logs an empty line, whatever `size` says.
  writeLog(std::string_view(text != nullptr ? text : "", text != nullptr ? size : 0));
}

void EngineCore::appExit(int32_t exitCode) {
  // A second exit does nothing, so `endProcess` runs once and always after `releaseApp`.
  if (_exited) {
    return;
  }
  _exited = true;
  releaseApp();
  endProcess(exitCode);
}

}  // namespace engine
