#pragma once

#include <functional>

#include "toolkit/async/duration.h"

namespace toolkit {

// Where display frames come from: the engine's vsync, or the virtual loop in tests. One request
// gives one callback at the next frame, with that frame's time on the monotonic clock.
class VsyncSource {
 public:
  virtual ~VsyncSource() = default;
  virtual void requestFrame(std::function<void(TimePoint frameTime)> onFrame) = 0;
};

}  // namespace toolkit
