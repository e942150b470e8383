#pragma once

#include <cstdint>

#include "engine/common/monotonic_clock.h"

namespace engine {

// The system's performance counter in microseconds since the system started: the monotonic
// clock of the Windows engine. The display's vsync times come in the same counter.
class PerformanceClock final : public MonotonicClock {
 public:
  PerformanceClock();
  TimePoint now() const override;
  TimePoint fromCounter(std::int64_t ticks) const;

 private:
  std::int64_t _frequency;
};

// UTC in milliseconds since the epoch, and the local time zone's offset from UTC now.
void readSystemWallClock(std::int64_t* utcMs, std::int64_t* localOffsetMs);

}  // namespace engine
