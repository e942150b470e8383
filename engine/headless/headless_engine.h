#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app_abi.h"
#include "engine/common/engine_core.h"
#include "engine/headless/headless_assets.h"
#include "engine/headless/headless_messenger.h"
#include "engine/headless/virtual_clock.h"
#include "toolkit/painting/surface.h"

namespace engine {

namespace detail {
// Made before the engine's core, which runs on it.
struct HeadlessClockHolder {
  VirtualClock virtualClock;
};
}  // namespace detail

// An engine for tests: implements the app table in-process on virtual time. Nothing runs until the
// test moves the clock (`advance`, `advanceTo`, `runUntilIdle`); then every task, delayed task,
// event, message and vsync frame that falls due runs in due order, frames after the work due at
// the same moment. Frames come at a settable vsync rate (60 Hz unless told otherwise), only when
// the app asked for one. Injected events, messages and asset results are queued at the current
// time like everything else. The engine keeps its own clock and queue: the only event loop that
// app code sees is the app's own.
//
// An app started on the engine must let go of it (`release_app`) before the engine is destroyed.
class HeadlessEngine : private detail::HeadlessClockHolder, private EngineCore {
 public:
  using Bytes = std::vector<std::uint8_t>;
  using EntryPoint = std::function<PimletResult(const PimletEngineApi* api, int32_t argc,
                                                const char* const* argv)>;

  HeadlessEngine();
  HeadlessEngine(const HeadlessEngine&) = delete;
  HeadlessEngine& operator=(const HeadlessEngine&) = delete;
  ~HeadlessEngine() override;

  using EngineCore::api;
  // Calls an app's entry point with the table and the arguments, as the engine's loop would.
  PimletResult startApp(const EntryPoint& entryPoint,
                        const std::vector<std::string>& arguments = {});

  // Time.
  TimePoint now() const { return virtualClock.now(); }
  void advance(Duration span) { advanceTo(now() + span); }
  void advanceTo(TimePoint target);
  void runUntilIdle() { advanceTo(now()); }
  void setWallClock(std::int64_t utcMilliseconds, std::chrono::milliseconds localOffset);

  // Frames.
  void setFrameRate(double framesPerSecond);
  double frameRate() const { return vsync().rate(); }
  bool hasFrameRequest() const { return pendingFrame().has_value(); }
  int framesDelivered() const { return _framesDelivered; }
  int framesPresented() const { return _framesPresented; }
  using EngineCore::delayedTaskCount;
  using EngineCore::frameRequestCount;
  // How many distinct moments had work to run (tasks, delayed tasks, frames): what would wake a
  // real engine's thread.
  int wakeUps() const { return _wakeUps; }
  // The engine's copy of the frame presented last; null before the first.
  const toolkit::Surface* lastFrame() const { return _lastFrame ? &*_lastFrame : nullptr; }
  // Throws a state error when no frame was presented, and the PNG writer's error when the file
  // cannot be written.
  void writeLastFramePng(const std::filesystem::path& path) const;

  // The window, 800 x 600 at ratio 1 unless set: the physical size is the logical size times the
  // ratio, rounded.
  void setWindowMetrics(double logicalWidth, double logicalHeight, double devicePixelRatio);
  const PimletWindowMetrics& windowMetrics() const { return EngineCore::windowMetrics(); }

  // Input and lifecycle, delivered to the app in the order injected.
  void pointerDown(double x, double y, std::int64_t pointerId = 0);
  void pointerMove(double x, double y, std::int64_t pointerId = 0);
  void pointerUp(double x, double y, std::int64_t pointerId = 0);
  void pointerCancel(double x, double y, std::int64_t pointerId = 0);
  void setLifecycleState(PimletLifecycleState state);

  // The messenger, for tests and fake plug-ins.
  HeadlessMessenger& messenger() { return _messenger; }

  // Assets and folders.
  void setAssetFolder(std::filesystem::path folder) { _assets.setFolder(std::move(folder)); }
  void addAsset(std::string key, Bytes bytes) { _assets.add(std::move(key), std::move(bytes)); }
  void setProgramFolder(const std::filesystem::path& folder);
  void setApplicationDataFolder(const std::filesystem::path& folder);

  // The debug log, one entry per line the app wrote.
  const std::vector<std::string>& logLines() const { return _logLines; }
  void clearLog() { _logLines.clear(); }
  void setEchoLog(bool echo) { _echoLog = echo; }

  // Process exit is recorded, not performed; the app is then gone.
  std::optional<std::int32_t> exitCode() const { return _exitCode; }
  // Whether the app has let go of the engine or ended the process.
  bool isAppGone() const { return isAppReleased(); }

 private:
  void injectPointer(PimletPointerPhase phase, double x, double y, std::int64_t pointerId);

  // The engine's hooks.
  PimletResult showFrame(const void* pixels, int32_t width, int32_t height,
                         int32_t strideBytes) override;
  void readWallClock(std::int64_t* utcMs, std::int64_t* localOffsetMs) const override;
  std::optional<Bytes> readAsset(const std::string& key) const override;
  const std::string& programFolder() const override { return _programFolder; }
  const std::string& applicationDataFolder() const override { return _applicationDataFolder; }
  void writeLog(std::string_view line) override;
  void endProcess(std::int32_t exitCode) override { _exitCode = exitCode; }

  HeadlessMessenger _messenger{messages()};
  HeadlessAssets _assets;

  std::int64_t _wallBaseUtcMilliseconds = 1'767'225'600'000;  // 2026-01-01T00:00:00Z
  TimePoint _wallBaseMonotonic{0};
  std::chrono::milliseconds _localOffset{0};

  int _framesDelivered = 0;
  int _framesPresented = 0;
  int _wakeUps = 0;
  std::optional<TimePoint> _lastWakeUp;
  std::optional<toolkit::Surface> _lastFrame;

  std::string _programFolder;
  std::string _applicationDataFolder;
  std::vector<std::string> _logLines;
  bool _echoLog = false;
  std::optional<std::int32_t> _exitCode;
};

}  // namespace engine
