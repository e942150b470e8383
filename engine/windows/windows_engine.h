#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/common/asset_folder.h"
#include "engine/common/engine_core.h"
#include "engine/engine.h"
#include "engine/windows/app_library.h"
#include "engine/windows/engine_view.h"
#include "engine/windows/native_messenger.h"
#include "engine/windows/performance_clock.h"
#include "engine/windows/plugin_registrar.h"
#include "engine/windows/wake_scheduler.h"

namespace engine {

namespace detail {
// Made before the engine's core, which runs on it.
struct PerformanceClockHolder {
  PerformanceClock performanceClock;
};
}  // namespace detail

// The Windows engine: the app table on the host's thread. Tasks, timers and frames wake it
// through `WakeScheduler`; frames come at the display's vsync and only while the app has asked
// for one; the view shows what the app presents; the top-level window's state gives the app's
// lifecycle (shown: resumed; hidden or minimised: paused).
class WindowsEngine final : private detail::PerformanceClockHolder, public EngineCore {
 public:
  // Creates the view, loads the app library and runs its entry point. Null on failure, which is
  // written to the debug console as one line naming the path and the reason.
  static std::unique_ptr<WindowsEngine> start(int32_t width, int32_t height,
                                              const PimletEngineProject& project);
  WindowsEngine(const WindowsEngine&) = delete;
  WindowsEngine& operator=(const WindowsEngine&) = delete;
  // The app is released and unloaded first, then the plug-ins hear of the shutdown.
  ~WindowsEngine() override;

  EngineView& view() { return *_view; }
  NativeMessenger& messenger() { return _messenger; }
  PluginRegistrar& registrar(const std::string& pluginName);

  // The top-level window's message, seen by the engine and then by the delegates in order.
  std::optional<LRESULT> handleTopLevelMessage(HWND window, UINT message, WPARAM wparam,
                                               LPARAM lparam);
  void registerDelegate(PluginRegistrar& registrar, PimletWindowProcDelegate delegate,
                        void* userData);
  void unregisterDelegate(PluginRegistrar& registrar, PimletWindowProcDelegate delegate,
                          void* userData);

  void forceRedraw();
  void setNextFrameCallback(PimletVoidCallback callback, void* userData);

 private:
  struct Delegate {
    PluginRegistrar* registrar;
    PimletWindowProcDelegate delegate;
    void* userData;
  };

  WindowsEngine();
  [[nodiscard]] bool open(int32_t width, int32_t height, const PimletEngineProject& project,
                          std::string& failure);
  void runDueWork();
  void planWake();
  void runGuarded(const TaskQueue::Task& task);
  bool frameMayRun(TimePoint frameDue, TimePoint start);
  void deliverDueFrame(TimePoint vsyncDue);
  void updateLifecycle();
  void refreshVsync();
  void frameShown();
  void shutDown();
  // Runs the work still queued for the plug-ins (replies owed to them), stops sending to the app
  // and calls every registrar's destruction callback, in registration order.
  void releasePlugins();
  // The work still queued, up to `shutdownWorkLimit` items.
  void runRemainingWork();

  // The engine's hooks.
  void onWakeNeeded() override { planWake(); }
  PimletResult showFrame(const void* pixels, int32_t width, int32_t height,
                         int32_t strideBytes) override;
  void readWallClock(std::int64_t* utcMs, std::int64_t* localOffsetMs) const override;
  std::optional<Bytes> readAsset(const std::string& key) const override;
  const std::string& programFolder() const override { return _programFolder; }
  const std::string& applicationDataFolder() const override { return _applicationDataFolder; }
  void writeLog(std::string_view line) override;
  void endProcess(std::int32_t exitCode) override;

  NativeMessenger _messenger{messages()};
  std::unique_ptr<WakeScheduler> _wake;
  std::unique_ptr<EngineView> _view;
  std::unique_ptr<AppLibrary> _app;
  AssetFolder _assets;
  std::string _programFolder;
  std::string _applicationDataFolder;
  std::map<std::string, std::unique_ptr<PluginRegistrar>> _registrars;
  std::vector<PluginRegistrar*> _registrarOrder;
  std::vector<Delegate> _delegates;
  std::optional<PimletLifecycleState> _lifecycle;
  PimletVoidCallback _nextFrameCallback = nullptr;
  void* _nextFrameData = nullptr;
  bool _running = false;
  bool _shutDown = false;
};

}  // namespace engine
