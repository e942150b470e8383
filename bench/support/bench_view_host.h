#pragma once

#include <benchmark/benchmark.h>

#include "toolkit/scheduler/frame_scheduler.h"
#include "toolkit/scheduler/virtual_time_loop.h"
#include "toolkit/widgets/hosting/view_root.h"

namespace benchsupport {

// A view host on virtual time that counts the frames it is given and keeps each one observable,
// so the benchmark measures the whole frame.
class BenchViewHost final : public toolkit::ViewHost {
 public:
  BenchViewHost(toolkit::VirtualTimeLoop& loop, toolkit::ViewConfiguration configuration)
      : _scheduler(loop, loop), _configuration(configuration) {}
  toolkit::FrameScheduler& frameScheduler() override { return _scheduler; }
  toolkit::ViewConfiguration configuration() const override { return _configuration; }
  void present(const toolkit::Surface& frame) override {
    ++presented;
    benchmark::DoNotOptimize(frame.pixel(0, 0));
  }
  long long presented = 0;

 private:
  toolkit::FrameScheduler _scheduler;
  toolkit::ViewConfiguration _configuration;
};

}  // namespace benchsupport
