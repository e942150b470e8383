#pragma once

#include <optional>

#include "toolkit/painting/surface.h"
#include "toolkit/scheduler/frame_scheduler.h"
#include "toolkit/scheduler/virtual_time_loop.h"
#include "toolkit/widgets/hosting/view_host.h"

namespace toolkit::testing {

// Test double of a view's platform: frames from a virtual-time loop, a configuration the test
// sets, and a copy of the last frame presented.
class RecordingViewHost final : public ViewHost {
 public:
  RecordingViewHost(VirtualTimeLoop& loop, ViewConfiguration configuration)
      : _scheduler(loop, loop), _configuration(configuration) {}

  FrameScheduler& frameScheduler() override { return _scheduler; }
  ViewConfiguration configuration() const override { return _configuration; }
  void present(const Surface& frame) override;

  void setConfiguration(ViewConfiguration configuration) { _configuration = configuration; }
  int framesPresented() const { return _framesPresented; }
  // None before the first frame.
  const Surface* lastFrame() const { return _lastFrame ? &*_lastFrame : nullptr; }

 private:
  FrameScheduler _scheduler;
  ViewConfiguration _configuration;
  int _framesPresented = 0;
  std::optional<Surface> _lastFrame;
};

}  // namespace toolkit::testing
