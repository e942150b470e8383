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

void EngineVsyncSource::handleFrame(TimePoint frameTime) {
  _requested = false;
  auto onFrame = std::move(_pending);
  _pending = nullptr;
  if (onFrame) {
    _loop.runGuarded([&] { onFrame(frameTime); });
  }
  _loop.drainMicrotasks();
}

}  // namespace toolkit
