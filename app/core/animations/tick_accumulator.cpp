/*
 * Keeps unticked animation time exact: whole microseconds are summed as integers, and the floating
 * value is recomputed from three parts on each read.
 */
#include "app/core/animations/tick_accumulator.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
constexpr double kMicrosecondsPerSecond = 1'000'000.0;
}  // namespace

void TickAccumulator::reset(double tickLength) {
  _left = 0;
  _addedMicroseconds = 0;
  _ticksTaken = 0;
  _tickLength = tickLength;
}

void TickAccumulator::setTickLength(double tickLength) {
  if (tickLength != _tickLength) {
    // Rebasing prices past ticks at the old length. After 0.35 s added and 3 ticks of 0.1, the
    // value is 0.05; without the rebase, a switch to 0.2 would give 0.35 - 0.6 = -0.25.
    rebase();
    _tickLength = tickLength;
  }
}

void TickAccumulator::rebase() {
  _left = seconds();
  _addedMicroseconds = 0;
  _ticksTaken = 0;
}

void TickAccumulator::add(toolkit::Duration time) {
  _addedMicroseconds += time.count();
}

double TickAccumulator::seconds() const {
  return _left + static_cast<double>(_addedMicroseconds) / kMicrosecondsPerSecond -
         static_cast<double>(_ticksTaken) * _tickLength;
}

toolkit::Duration TickAccumulator::timeUntilTicks(int count) const {
  const double missing = static_cast<double>(count) * _tickLength - seconds();
  // One microsecond less than the rounded-down need: rounding may leave the need a hair over.
  const auto microseconds =
      static_cast<std::int64_t>(std::floor(missing * kMicrosecondsPerSecond)) - 1;
  // The count is negative when enough time is held already, so it is clamped to zero.
  return toolkit::Duration(std::max<std::int64_t>(microseconds, 0));
}

}  // namespace app
