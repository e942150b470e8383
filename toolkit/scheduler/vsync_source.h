#pragma once

#include <functional>
#include <optional>

#include "engine/common/vsync_schedule.h"
#include "toolkit/async/duration.h"

namespace toolkit {

// When a display's vsyncs fall; the engines' own arithmetic, so that both sides agree on every
// vsync to the microsecond.
using VsyncSchedule = engine::VsyncSchedule;

// Where display frames come from: the engine's vsync, or the virtual loop in tests. One request
// gives one callback at the next frame, with that frame's time on the monotonic clock.
class VsyncSource {
 public:
  virtual ~VsyncSource() = default;
  virtual void requestFrame(std::function<void(TimePoint frameTime)> onFrame) = 0;
  // When the frames fall now; none when the source cannot tell.
  virtual std::optional<VsyncSchedule> vsyncSchedule() const = 0;
};

}  // namespace toolkit
