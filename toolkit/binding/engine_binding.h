#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/app_abi.h"
#include "toolkit/binding/engine_asset_source.h"
#include "toolkit/binding/engine_event_loop.h"
#include "toolkit/binding/engine_vsync_source.h"
#include "toolkit/binding/messenger.h"
#include "toolkit/binding/window_metrics.h"
#include "toolkit/foundation/observer_list.h"
#include "toolkit/foundation/subscription.h"
#include "toolkit/rendering/pointer_event.h"
#include "toolkit/scheduler/frame_scheduler.h"
#include "toolkit/widgets/framework/app_lifecycle_state.h"

namespace toolkit {

using PointerEventHandler = std::function<void(const PointerEvent& event)>;
using WindowMetricsObserver = std::function<void(const WindowMetrics& metrics)>;
using LifecycleObserver = std::function<void(AppLifecycleState state)>;

// The application's side of the engine table: made once from the table at the entry point, it
// lives for the process and is the only thing that touches the table. It owns the event loop
// (current for its whole life), the frame scheduler on the engine's vsync, the asset bundle and
// the messenger, and hands the engine's events to the handlers and observers that register here.
// While the application is hidden, paused or detached, frames are disabled.
//
// At most one binding exists at a time; `instance` reaches it. Destroying it lets go of the
// engine, which then calls nothing of the app any more.
class EngineBinding {
 public:
  // Throws an argument error when the table lacks a function the binding needs.
  explicit EngineBinding(const PimletEngineApi* api);
  EngineBinding(const EngineBinding&) = delete;
  EngineBinding& operator=(const EngineBinding&) = delete;
  ~EngineBinding();

  // For an entry point, which must not throw: when the binding cannot be made, writes why to the
  // engine's log if the table has one, and gives null.
  static std::unique_ptr<EngineBinding> tryCreate(const PimletEngineApi* api) noexcept;
  // Throws a state error when no binding exists.
  static EngineBinding& instance();
  static EngineBinding* instanceOrNull();
  // Distinct for every binding the process makes: what a process-wide object made for one
  // binding compares, since a later binding may sit at the same address.
  std::uint64_t serial() const { return _serial; }

  EngineEventLoop& loop() { return _loop; }
  FrameScheduler& frameScheduler() { return _frameScheduler; }
  AssetSource& assets() { return _assets; }
  Messenger& messenger() { return _messenger; }

  const WindowMetrics& windowMetrics() const { return _metrics; }
  // Observers hear of metrics that differ from the ones in force.
  Subscription addWindowMetricsObserver(WindowMetricsObserver observer);

  // None until the engine first reports a state.
  std::optional<AppLifecycleState> lifecycleState() const { return _lifecycleState; }
  Subscription addLifecycleObserver(LifecycleObserver observer);

  // Where the engine's pointer events go; an empty handler drops them.
  void setPointerEventHandler(PointerEventHandler handler);

  // Shows premultiplied pixels (0xAARRGGBB, B, G, R, A bytes in memory), rows `stridePixels`
  // apart. Throws an argument error when the pixels do not cover the size.
  void presentFrame(std::span<const std::uint32_t> pixels, int width, int height, int stridePixels);
  void presentFrame(std::span<const std::uint32_t> pixels, int width, int height) {
    presentFrame(pixels, width, height, width);
  }

  std::filesystem::path programFolder() const;
  std::filesystem::path applicationDataFolder() const;

  // Ends the process; under a test engine the call may return, after which nothing of the app
  // runs any more.
  void exitProcess(int exitCode);

  // The one object of type T that lives as long as the binding (a plug-in's client, say), made
  // at first use as `T(binding)`. Services go in the reverse order of their making, before the
  // binding lets go of the engine, so they may still use the messenger on their way out.
  template <typename T>
  T& service() {
    for (const auto& [type, object] : _services) {
      if (*type == typeid(T)) {
        return *static_cast<T*>(object.get());
      }
    }
    auto made = std::make_shared<T>(*this);
    T& result = *made;
    _services.emplace_back(&typeid(T), std::move(made));
    return result;
  }

 private:
  static void onFrame(void* userData, int64_t frameTimeUs) noexcept;
  static void onMetricsChanged(void* userData, const PimletWindowMetrics* metrics) noexcept;
  static void onPointerEvent(void* userData, const PimletPointerEvent* event) noexcept;
  static void onLifecycleChanged(void* userData, PimletLifecycleState state) noexcept;
  void applyLifecycleState(AppLifecycleState state);
  WindowMetrics readWindowMetrics() const;

  const PimletEngineApi _api;
  const std::uint64_t _serial;
  EngineEventLoop _loop;
  EventLoopScope _scope;
  EngineVsyncSource _vsync;
  FrameScheduler _frameScheduler;
  EngineAssetSource _assets;
  Messenger _messenger;
  WindowMetrics _metrics;
  std::optional<AppLifecycleState> _lifecycleState;
  ObserverList<WindowMetrics> _metricsObservers;
  ObserverList<AppLifecycleState> _lifecycleObservers;
  PointerEventHandler _pointerHandler;
  std::vector<std::pair<const std::type_info*, std::shared_ptr<void>>> _services;
};

}  // namespace toolkit
