#pragma once

#include <chrono>

namespace engine {

using Duration = std::chrono::microseconds;
// A moment on an engine's monotonic clock, counted in microseconds from the clock's own origin.
using TimePoint = std::chrono::microseconds;

// The clock an engine's tasks, timers and frames run on: virtual under test, the system's
// performance counter on Windows. It never goes backwards.
class MonotonicClock {
 public:
  virtual ~MonotonicClock() = default;
  virtual TimePoint now() const = 0;
};

}  // namespace engine
