#include "engine/common/vsync_schedule.h"

#include <cmath>

namespace engine {

namespace {

constexpr double microsecondsPerSecond = 1'000'000.0;

}  // namespace

VsyncSchedule::VsyncSchedule(double framesPerSecond, TimePoint phase)
    : _rate(std::isfinite(framesPerSecond) && framesPerSecond > 0 ? framesPerSecond : defaultRate),
      _phase(phase) {}

Duration VsyncSchedule::interval() const {
  return Duration(std::llround(microsecondsPerSecond / _rate));
}

TimePoint VsyncSchedule::at(long long k) const {
  return _phase + Duration(std::llround(static_cast<double>(k) * microsecondsPerSecond / _rate));
}

long long VsyncSchedule::indexBelow(TimePoint time) const {
  // A first guess from the division; the callers step from it to the exact vsync, since the
  // rounding of `at` may put the guess one off.
  const double elapsed = static_cast<double>((time - _phase).count());
  return static_cast<long long>(std::floor(elapsed * _rate / microsecondsPerSecond)) - 1;
}

TimePoint VsyncSchedule::nextAfter(TimePoint time) const {
  long long k = indexBelow(time);
  while (at(k) <= time) {
    ++k;
  }
  return at(k);
}

TimePoint VsyncSchedule::latestAtOrBefore(TimePoint time) const {
  long long k = indexBelow(time) + 2;
  while (at(k) > time) {
    --k;
  }
  return at(k);
}

}  // namespace engine
