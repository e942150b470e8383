/*
 * Adapts the engine's C function table to the toolkit. The constructor validates and copies the
 * table, builds the loop, vsync, scheduler, assets and messenger in member order, records itself
 * as the live binding, and registers static callbacks with itself as user data. Each callback
 * converts the engine's struct on the calling side, drops structs that are too small and enum
 * values it cannot map, and dispatches the rest to the loop. The destructor frees services newest
 * first, then detaches the loop and releases the app.
 */
#include "toolkit/binding/engine_binding.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "toolkit/foundation/errors.h"

namespace toolkit {

namespace {

// The process's binding: there is one engine and one app per process.
EngineBinding* liveBinding = nullptr;
// Pre-incremented at construction, so the first binding's serial is 1 and serials are not repeated
// within the process.
std::uint64_t bindingsMade = 0;

// Checks the table before any member is built; a throw here leaves no binding and does not advance
// `bindingsMade`.
PimletEngineApi validatedTable(const PimletEngineApi* table) {
  if (table == nullptr) {
    throw ArgumentError("No engine table");
  }
  if (liveBinding != nullptr) {
    throw StateError("An engine binding exists already");
  }
  PimletEngineApi api{};
  // Copies at most the bytes this code knows. A smaller engine table leaves the remaining fields
  // zeroed, and `struct_size` records the copied length so the presence checks look only at copied
  // bytes.
  const std::size_t size = std::min<std::size_t>(table->struct_size, sizeof(api));
  std::memcpy(&api, table, size);
  api.struct_size = static_cast<std::uint32_t>(size);
  // Every call passes `api.engine`, so that field must lie inside the copied bytes.
  if (size < offsetof(PimletEngineApi, engine) + sizeof(api.engine)) {
    throw ArgumentError("The engine's table is too small");
  }
  // The presence macro takes a pointer, so it is given the local copy, not the caller's table.
  const PimletEngineApi* copy = &api;
#define PIMLET_REQUIRE(member)                                \
  if (!PIMLET_ENGINE_API_HAS(copy, member)) {                 \
    throw ArgumentError("The engine's table lacks " #member); \
  }
  PIMLET_REQUIRE(post_task)
  PIMLET_REQUIRE(post_delayed_task)
  PIMLET_REQUIRE(cancel_task)
  PIMLET_REQUIRE(monotonic_now_us)
  PIMLET_REQUIRE(wall_clock_now)
  PIMLET_REQUIRE(set_app_callbacks)
  PIMLET_REQUIRE(release_app)
  PIMLET_REQUIRE(request_frame)
  PIMLET_REQUIRE(present_frame)
  PIMLET_REQUIRE(get_window_metrics)
  PIMLET_REQUIRE(send_message)
  PIMLET_REQUIRE(set_message_handler)
  PIMLET_REQUIRE(respond)
  PIMLET_REQUIRE(read_asset)
  PIMLET_REQUIRE(program_folder)
  PIMLET_REQUIRE(application_data_folder)
  PIMLET_REQUIRE(log_message)
  PIMLET_REQUIRE(exit_process)
#undef PIMLET_REQUIRE
  return api;
}

// Unmapped values give none, and `onLifecycleChanged` then ignores the event.
std::optional<AppLifecycleState> lifecycleStateFrom(PimletLifecycleState state) {
  switch (state) {
    case PIMLET_LIFECYCLE_RESUMED:
      return AppLifecycleState::resumed;
    case PIMLET_LIFECYCLE_INACTIVE:
      return AppLifecycleState::inactive;
    case PIMLET_LIFECYCLE_HIDDEN:
      return AppLifecycleState::hidden;
    case PIMLET_LIFECYCLE_PAUSED:
      return AppLifecycleState::paused;
    case PIMLET_LIFECYCLE_DETACHED:
      return AppLifecycleState::detached;
    default:
      return std::nullopt;  // a state of a newer engine
  }
}

std::optional<PointerPhase> pointerPhaseFrom(PimletPointerPhase phase) {
  switch (phase) {
    case PIMLET_POINTER_DOWN:
      return PointerPhase::down;
    case PIMLET_POINTER_MOVE:
      return PointerPhase::move;
    case PIMLET_POINTER_UP:
      return PointerPhase::up;
    case PIMLET_POINTER_CANCEL:
      return PointerPhase::cancel;
    default:
      return std::nullopt;
  }
}

WindowMetrics windowMetricsFrom(const PimletWindowMetrics& metrics) {
  // A ratio of zero or below becomes 1.0; for example, a reported 0 gives 1.0.
  const double ratio = metrics.device_pixel_ratio > 0 ? metrics.device_pixel_ratio : 1.0;
  return WindowMetrics{metrics.physical_width, metrics.physical_height, ratio};
}

// A null string gives an empty path. The text goes through `std::u8string` so that the path reads
// it as UTF-8.
std::filesystem::path pathFromUtf8(const char* text) {
  if (text == nullptr) {
    return {};
  }
  const std::string_view view(text);
  return std::filesystem::path(std::u8string(view.begin(), view.end()));
}

}  // namespace

// Members initialise in declaration order: `_scope` makes the loop current before the parts that
// use it, and `_metrics` is read last through the validated table.
EngineBinding::EngineBinding(const PimletEngineApi* api)
    : _api(validatedTable(api)),
      _serial(++bindingsMade),
      _loop(_api),
      _scope(_loop),
      _vsync(_api, _loop),
      _frameScheduler(_loop, _vsync),
      _assets(_api, _loop),
      _messenger(_api, _loop),
      _metrics(readWindowMetrics()) {
  // Set only after every member was built, so `instance` never reaches a half-made binding.
  liveBinding = this;
  PimletAppCallbacks callbacks{};
  callbacks.struct_size = sizeof(PimletAppCallbacks);
  callbacks.user_data = this;
  callbacks.on_frame = &EngineBinding::onFrame;
  callbacks.on_metrics_changed = &EngineBinding::onMetricsChanged;
  callbacks.on_pointer_event = &EngineBinding::onPointerEvent;
  callbacks.on_lifecycle_changed = &EngineBinding::onLifecycleChanged;
  _api.set_app_callbacks(_api.engine, &callbacks);
}

EngineBinding::~EngineBinding() {
  // Newest service first. `liveBinding` stays set until the end, so service destructors can still
  // reach `instance` and the messenger.
  while (!_services.empty()) {
    // Moved out first: a service's destructor may still look up the others.
    std::shared_ptr<void> last = std::move(_services.back().second);
    _services.pop_back();
    last.reset();
  }
  // The loop is detached before the engine releases the app.
  _loop.detachFromEngine();
  _api.release_app(_api.engine);
  liveBinding = nullptr;
}

std::unique_ptr<EngineBinding> EngineBinding::tryCreate(const PimletEngineApi* api) noexcept {
  try {
    return std::make_unique<EngineBinding>(api);
  } catch (...) {
    const std::string line = "EngineBinding: " + describeError(std::current_exception());
    // Logs through the caller's table directly, since no binding exists to do it.
    if (PIMLET_ENGINE_API_HAS(api, log_message)) {
      api->log_message(api->engine, line.data(), line.size());
    }
    return nullptr;
  }
}

EngineBinding& EngineBinding::instance() {
  if (liveBinding == nullptr) {
    throw StateError("No engine binding exists");
  }
  return *liveBinding;
}

EngineBinding* EngineBinding::instanceOrNull() {
  return liveBinding;
}

WindowMetrics EngineBinding::readWindowMetrics() const {
  PimletWindowMetrics metrics{};
  metrics.struct_size = sizeof(PimletWindowMetrics);
  metrics.device_pixel_ratio = 1.0;
  _api.get_window_metrics(_api.engine, &metrics);
  return windowMetricsFrom(metrics);
}

Subscription EngineBinding::addWindowMetricsObserver(WindowMetricsObserver observer) {
  return _metricsObservers.add(std::move(observer));
}

Subscription EngineBinding::addLifecycleObserver(LifecycleObserver observer) {
  return _lifecycleObservers.add(std::move(observer));
}

void EngineBinding::setPointerEventHandler(PointerEventHandler handler) {
  _pointerHandler = std::move(handler);
}

void EngineBinding::presentFrame(std::span<const std::uint32_t> pixels, int width, int height,
                                 int stridePixels) {
  // Empty sizes need no pixels. Otherwise the last row must fit: width 10, height 3, stride 16
  // needs 2 × 16 + 10 = 42 pixels.
  const bool empty = width == 0 || height == 0;
  const bool covered =
      width >= 0 && height >= 0 && stridePixels >= width &&
      (empty || pixels.size() >= static_cast<std::size_t>(height - 1) * stridePixels + width);
  // Computed in 64 bits so that large strides are caught. A stride of 600,000,000 pixels gives
  // 2,400,000,000 bytes, which is over `INT32_MAX` and is rejected.
  const std::int64_t strideBytes = std::int64_t{stridePixels} * 4;
  if (!covered || strideBytes > INT32_MAX) {
    throw ArgumentError("Frame pixels do not cover " + std::to_string(width) + " x " +
                        std::to_string(height));
  }
  const PimletResult result = _api.present_frame(_api.engine, pixels.data(), width, height,
                                                 static_cast<int32_t>(strideBytes));
  if (result != PIMLET_RESULT_OK) {
    throw PlatformError("present", "The engine did not take the frame");
  }
}

std::filesystem::path EngineBinding::programFolder() const {
  return pathFromUtf8(_api.program_folder(_api.engine));
}

std::filesystem::path EngineBinding::applicationDataFolder() const {
  return pathFromUtf8(_api.application_data_folder(_api.engine));
}

void EngineBinding::exitProcess(int exitCode) {
  _api.exit_process(_api.engine, exitCode);
}

// The state and the scheduler are updated before the observers run, so they see the new state.
// Frames run only while the app is resumed or inactive.
void EngineBinding::applyLifecycleState(AppLifecycleState state) {
  _lifecycleState = state;
  _frameScheduler.setFramesEnabled(state == AppLifecycleState::resumed ||
                                   state == AppLifecycleState::inactive);
  _lifecycleObservers.notify(state);
}

void EngineBinding::onFrame(void* userData, int64_t frameTimeUs) noexcept {
  auto* self = static_cast<EngineBinding*>(userData);
  // The engine's microsecond frame time becomes a `TimePoint`, and vsync handles it on the loop.
  self->_loop.dispatch([self, frameTimeUs] { self->_vsync.handleFrame(TimePoint(frameTimeUs)); });
}

void EngineBinding::onMetricsChanged(void* userData, const PimletWindowMetrics* metrics) noexcept {
  // A struct smaller than this code's version is dropped rather than read past its end.
  if (metrics == nullptr || metrics->struct_size < sizeof(PimletWindowMetrics)) {
    return;
  }
  auto* self = static_cast<EngineBinding*>(userData);
  self->_loop.dispatch([self, metrics = windowMetricsFrom(*metrics)] {
    // Metrics equal to the ones in force notify nobody.
    if (metrics == self->_metrics) {
      return;
    }
    self->_metrics = metrics;
    self->_metricsObservers.notify(metrics);
  });
}

void EngineBinding::onPointerEvent(void* userData, const PimletPointerEvent* event) noexcept {
  if (event == nullptr || event->struct_size < sizeof(PimletPointerEvent)) {
    return;
  }
  const std::optional<PointerPhase> phase = pointerPhaseFrom(event->phase);
  // A phase this code cannot map drops the event.
  if (!phase) {
    return;
  }
  auto* self = static_cast<EngineBinding*>(userData);
  const PointerEvent converted{*phase, event->pointer_id, Offset{event->x, event->y},
                               TimePoint(event->timestamp_us)};
  self->_loop.dispatch([self, converted] {
    // A copy: the handler may replace itself.
    const PointerEventHandler handler = self->_pointerHandler;
    if (handler) {
      handler(converted);
    }
  });
}

void EngineBinding::onLifecycleChanged(void* userData, PimletLifecycleState state) noexcept {
  const std::optional<AppLifecycleState> converted = lifecycleStateFrom(state);
  // A state this code cannot map is dropped, leaving the current state as it was.
  if (!converted) {
    return;
  }
  auto* self = static_cast<EngineBinding*>(userData);
  self->_loop.dispatch([self, converted] { self->applyLifecycleState(*converted); });
}

}  // namespace toolkit
