#pragma once

#include <functional>

#include "engine/app_abi.h"
#include "toolkit/async/event_loop.h"
#include "toolkit/scheduler/vsync_source.h"

namespace toolkit {

// Display frames from the engine: a request asks the engine for one frame, and the engine's next
// vsync calls back once with its time. Requests before that vsync share it; the latest callback
// is the one that runs. Where the vsyncs fall comes from the engine's timing; an engine of the
// first revision cannot tell.
class EngineVsyncSource final : public VsyncSource {
 public:
  EngineVsyncSource(const PimletEngineApi& api, EventLoop& loop) : _api(api), _loop(loop) {}

  void requestFrame(std::function<void(TimePoint frameTime)> onFrame) override;
  std::optional<VsyncSchedule> vsyncSchedule() const override;
  // The engine's vsync arrived.
  void handleFrame(TimePoint frameTime);

 private:
  const PimletEngineApi& _api;
  EventLoop& _loop;
  std::function<void(TimePoint)> _pending;
  bool _requested = false;
};

}  // namespace toolkit
