#pragma once

#include <chrono>
#include <cstdint>

namespace toolkit {

// Time on the monotonic clock and spans of it, in microseconds: the resolution of frame times,
// ticker elapsed times and timers alike.
using Duration = std::chrono::microseconds;
using TimePoint = std::chrono::microseconds;

using std::chrono::milliseconds;
using std::chrono::seconds;

inline double inSeconds(Duration d) {
  return static_cast<double>(d.count()) / 1'000'000.0;
}

// A reading of the wall clock: UTC in milliseconds since the epoch and the local time zone's
// offset from UTC at that moment.
struct WallClockReading {
  std::int64_t utcMilliseconds = 0;
  std::chrono::milliseconds localOffset{0};

  std::int64_t localMilliseconds() const { return utcMilliseconds + localOffset.count(); }
};

}  // namespace toolkit
