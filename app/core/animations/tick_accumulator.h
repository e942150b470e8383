#pragma once

#include <cstdint>

#include "toolkit/async/duration.h"

namespace app {

// Animation time not yet turned into ticks, in seconds. It is held as what was left at its last
// rebase, the whole microseconds added since and the ticks taken since, and its value is computed
// from these three alone: so it depends on how much time was added, never on how that time was
// split into deltas. An animator that is called only at the frames where its picture changes
// thus runs exactly the ticks of one that is called at every frame.
class TickAccumulator {
 public:
  // Empty, with ticks of `tickLength` seconds.
  void reset(double tickLength);
  // Keeps the value; ticks from now on last `tickLength` seconds.
  void setTickLength(double tickLength);
  // Folds the time added and the ticks taken into the value left.
  void rebase();

  void add(toolkit::Duration time);
  // Whether the value is at least one tick. A value short of it by less than a nanosecond, far
  // below the clock's microsecond, counts as a whole tick: it is one that rounding clipped.
  bool holdsTick() const { return seconds() + kRoundingSlack >= _tickLength; }
  void takeTick() { ++_ticksTaken; }
  double seconds() const;
  // The time to add before `count` ticks are held, never more: a hair early rather than late;
  // zero when they are held already.
  toolkit::Duration timeUntilTicks(int count) const;

 private:
  static constexpr double kRoundingSlack = 1e-9;

  double _left = 0;
  std::int64_t _addedMicroseconds = 0;
  std::int64_t _ticksTaken = 0;
  double _tickLength = 1;
};

}  // namespace app
