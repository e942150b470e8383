#pragma once

#include <algorithm>

#include "engine/common/monotonic_clock.h"

namespace engine {

// The headless engine's clock: it stands still until a test moves it, and only moves forward.
class VirtualClock final : public MonotonicClock {
 public:
  TimePoint now() const override { return _now; }
  void advanceTo(TimePoint time) { _now = std::max(_now, time); }

 private:
  TimePoint _now{0};
};

}  // namespace engine
