/*
 * Coalesces frame requests into one engine request per vsync and runs only the latest callback
 * when the frame arrives.
 */
#include "toolkit/binding/engine_vsync_source.h"

namespace toolkit {

void EngineVsyncSource::requestFrame(std::function<void(TimePoint frameTime)> onFrame) {
  _pending = std::move(onFrame);
  if (_requested) {
    return;
  }
  _requested = true;
  _api.request_frame(_api.engine);
}

std::optional<VsyncSchedule> EngineVsyncSource::vsyncSchedule() const {
  // Without a timing entry in the engine's table, no schedule is reported.
  if (!PIMLET_ENGINE_API_HAS(&_api, get_vsync_timing)) {
    return std::nullopt;
  }
  PimletVsyncTiming timing{};
  // Tells the engine how large the caller's struct is.
  timing.struct_size = sizeof(timing);
  _api.get_vsync_timing(_api.engine, &timing);
  return VsyncSchedule(timing.frames_per_second, TimePoint(timing.phase_us));
}

void EngineVsyncSource::handleFrame(TimePoint frameTime) {
  // Both are cleared before the callback runs, so a callback that asks for the next frame reaches
  // the engine again.
  _requested = false;
  auto onFrame = std::move(_pending);
  _pending = nullptr;
  if (onFrame) {
    _loop.runGuarded([&] { onFrame(frameTime); });
  }
  // Microtasks are drained even when no callback was pending.
  _loop.drainMicrotasks();
}

}  // namespace toolkit
