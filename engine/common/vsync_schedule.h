#pragma once

#include "engine/common/monotonic_clock.h"

namespace engine {

// When a display's vertical syncs fall: vsync k at `phase` + k / rate seconds, for every integer
// k, negative ones included. Each moment is computed from k, so no drift builds up.
class VsyncSchedule {
 public:
  static constexpr double defaultRate = 60.0;

  VsyncSchedule() = default;
  // A rate that is not a positive finite number falls back to `defaultRate`.
  VsyncSchedule(double framesPerSecond, TimePoint phase);

  double rate() const { return _rate; }
  TimePoint phase() const { return _phase; }
  Duration interval() const;

  // The first vsync strictly after `time`.
  TimePoint nextAfter(TimePoint time) const;
  // The last vsync at or before `time`.
  TimePoint latestAtOrBefore(TimePoint time) const;

 private:
  TimePoint at(long long k) const;
  long long indexBelow(TimePoint time) const;

  double _rate = defaultRate;
  TimePoint _phase{0};
};

}  // namespace engine
