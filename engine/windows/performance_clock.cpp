/*
 * Converts the performance counter into microseconds and reads the system wall clock as UTC
 * milliseconds plus the local zone's offset. The constructor caches the counter frequency, and
 * both `now` and `fromCounter` divide by it, so vsync ticks and `now` land on one scale.
 */
#include "engine/windows/performance_clock.h"

#include <windows.h>

namespace engine {

namespace {

// From 1601-01-01 to 1970-01-01 in 100 ns units.
constexpr std::int64_t fileTimeEpochOffset = 116'444'736'000'000'000;

}  // namespace

PerformanceClock::PerformanceClock() {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  // A zero frequency would divide by zero in `fromCounter`; 1 keeps the conversion defined.
  _frequency = frequency.QuadPart > 0 ? frequency.QuadPart : 1;
}

TimePoint PerformanceClock::now() const {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return fromCounter(counter.QuadPart);
}

TimePoint PerformanceClock::fromCounter(std::int64_t ticks) const {
  // Split, so that ticks times a million never overflows.
  const std::int64_t seconds = ticks / _frequency;
  const std::int64_t rest = ticks % _frequency;
  // Example: at frequency 10,000,000, 25,000,007 ticks split into 2 s and 5,000,007 ticks, giving
  // 2,000,000 + 500,000 = 2,500,000 µs.
  return TimePoint(seconds * 1'000'000 + rest * 1'000'000 / _frequency);
}

void readSystemWallClock(std::int64_t* utcMs, std::int64_t* localOffsetMs) {
  FILETIME utc;
  GetSystemTimePreciseAsFileTime(&utc);
  // FILETIME holds its 100 ns count as two 32-bit halves, joined here before the epoch shift and
  // the division by 10,000 into milliseconds.
  const std::int64_t utcTicks =
      (static_cast<std::int64_t>(utc.dwHighDateTime) << 32) | utc.dwLowDateTime;
  *utcMs = (utcTicks - fileTimeEpochOffset) / 10'000;

  DYNAMIC_TIME_ZONE_INFORMATION zone;
  const DWORD which = GetDynamicTimeZoneInformation(&zone);
  LONG biasMinutes = zone.Bias;
  // The daylight or standard adjustment adds to the base bias only when that period is in force;
  // otherwise the base bias stands alone.
  if (which == TIME_ZONE_ID_DAYLIGHT) {
    biasMinutes += zone.DaylightBias;
  } else if (which == TIME_ZONE_ID_STANDARD) {
    biasMinutes += zone.StandardBias;
  }
  // The bias is UTC minus local time.
  *localOffsetMs = which == TIME_ZONE_ID_INVALID ? 0 : -std::int64_t{biasMinutes} * 60'000;
}

}  // namespace engine
