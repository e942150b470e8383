#pragma once

#include "toolkit/async/duration.h"

namespace app {

// The application's clock for choosing lines: the system's wall clock in local time, with no
// offset of its own (the class keeps the name its callers know). One instance per process.
class TimeOffsetService {
 public:
  TimeOffsetService(const TimeOffsetService&) = delete;
  TimeOffsetService& operator=(const TimeOffsetService&) = delete;

  // The one instance, made at the first call.
  static TimeOffsetService& getInstance();

  // Now, on the wall clock of the current event loop (virtual in tests): the milliseconds since
  // the epoch and the local time zone's offset at that moment.
  toolkit::WallClockReading getMopiTime() const;

 private:
  TimeOffsetService() = default;
};

}  // namespace app
