#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app_abi.h"
#include "engine/common/message_registry.h"
#include "engine/common/monotonic_clock.h"
#include "engine/common/task_queue.h"
#include "engine/common/vsync_schedule.h"

namespace engine {

// What every engine does the same way behind the app table: the task queue, the messenger, the
// app's callbacks, frame requests on a vsync schedule, the window metrics and the rules of
// `release_app`. A concrete engine adds its clock, its loop (when to run the queue and the
// frames), presentation, assets, folders, the log and process exit.
//
// Calls into the app are made only from the queue or `deliverFrame`, never inside a call the app
// made; once the app has let go (or ended the process) none are made at all.
class EngineCore {
 public:
  using Bytes = std::vector<std::uint8_t>;

  explicit EngineCore(const MonotonicClock& clock);
  EngineCore(const EngineCore&) = delete;
  EngineCore& operator=(const EngineCore&) = delete;
  virtual ~EngineCore();

  // The table whose functions forward here; valid for the engine's life.
  const PimletEngineApi* api() const { return &_api; }
  TimePoint now() const { return _clock.now(); }
  TaskQueue& tasks() { return _tasks; }
  MessageRegistry& messages() { return _messages; }
  bool isAppReleased() const { return _appReleased; }
  // What `release_app` does; also for an engine that drops an app whose start failed.
  void releaseApp();

  // Frames. A request is answered by one `on_frame` at the first vsync after it and after the
  // last frame's time; requests before that vsync share it.
  const VsyncSchedule& vsync() const { return _vsync; }
  // A pending request moves to the new schedule's next vsync.
  void setVsync(const VsyncSchedule& schedule);
  // The vsync at which the requested frame is due; none without a request.
  std::optional<TimePoint> pendingFrame() const { return _pendingFrame; }
  // Ends the request and calls the app's `on_frame` with `frameTime`, which may lie a little
  // ahead of the clock.
  void deliverFrame(TimePoint frameTime);

  // How often the app called `request_frame` and `post_delayed_task`: what wakes the engine.
  std::int64_t frameRequestCount() const { return _frameRequestCount; }
  std::int64_t delayedTaskCount() const { return _delayedTaskCount; }

  // The window. A change is queued to the app once; metrics equal to the current ones are not.
  const PimletWindowMetrics& windowMetrics() const { return _metrics; }
  void setWindowMetrics(const PimletWindowMetrics& metrics);
  // The metrics the app finds when it starts; no event.
  void setInitialWindowMetrics(const PimletWindowMetrics& metrics);
  // Queued to the app in the order they are made.
  void queuePointerEvent(const PimletPointerEvent& event);
  void queueLifecycleState(PimletLifecycleState state);

 protected:
  // Something was queued that may be due before the engine's next planned wake-up, or a frame
  // was requested: an engine with a loop of its own plans its next wake-up.
  virtual void onWakeNeeded() {}
  // Takes a copy of the frame (arguments already checked) or fails.
  virtual PimletResult showFrame(const void* pixels, int32_t width, int32_t height,
                                 int32_t strideBytes) = 0;
  virtual void readWallClock(std::int64_t* utcMs, std::int64_t* localOffsetMs) const = 0;
  // The asset `key`, already checked with `isValidAssetKey`; none when it names no asset.
  virtual std::optional<Bytes> readAsset(const std::string& key) const = 0;
  virtual const std::string& programFolder() const = 0;
  virtual const std::string& applicationDataFolder() const = 0;
  virtual void writeLog(std::string_view line) = 0;
  // Called once, with the app already released.
  virtual void endProcess(std::int32_t exitCode) = 0;

 private:
  friend struct EngineCoreTable;

  // What the table's functions do.
  void appPostTask(PimletTaskCallback callback, void* userData);
  PimletTaskId appPostDelayedTask(std::int64_t delayUs, PimletTaskCallback callback,
                                  void* userData);
  void appCancelTask(PimletTaskId id);
  void appWallClock(std::int64_t* utcMs, std::int64_t* localOffsetMs) const;
  void appSetCallbacks(const PimletAppCallbacks* callbacks);
  void appRequestFrame();
  PimletResult appPresentFrame(const void* pixels, int32_t width, int32_t height,
                               int32_t strideBytes);
  void appGetWindowMetrics(PimletWindowMetrics* metrics) const;
  void appGetVsyncTiming(PimletVsyncTiming* timing) const;
  void appSendMessage(const char* channel, const uint8_t* data, size_t size,
                      PimletReplyCallback reply, void* userData);
  void appSetMessageHandler(const char* channel, PimletMessageHandler handler, void* userData);
  PimletResult appRespond(PimletResponseId response, const uint8_t* data, size_t size);
  void appReadAsset(const char* key, PimletAssetCallback callback, void* userData);
  const char* appProgramFolder() const;
  const char* appApplicationDataFolder() const;
  void appLog(const char* text, size_t size);
  void appExit(int32_t exitCode);
  TimePoint nextFrameVsync() const;

  const MonotonicClock& _clock;
  PimletEngineApi _api{};
  TaskQueue _tasks;
  MessageRegistry _messages{_tasks};
  PimletAppCallbacks _callbacks{};
  bool _appReleased = false;
  bool _exited = false;
  VsyncSchedule _vsync;
  std::optional<TimePoint> _pendingFrame;
  std::optional<TimePoint> _lastFrameTime;
  std::int64_t _frameRequestCount = 0;
  std::int64_t _delayedTaskCount = 0;
  PimletWindowMetrics _metrics{sizeof(PimletWindowMetrics), 800, 600, 1.0};
};

// The largest width or height of a frame an engine takes.
inline constexpr int32_t maximumFrameSide = 16384;

}  // namespace engine
