/*
 * Creates the process's single clock service on first use and reads the current event loop's wall
 * clock.
 */
#include "app/services/time_offset_service.h"

#include "toolkit/async/event_loop.h"

namespace app {

TimeOffsetService& TimeOffsetService::getInstance() {
  static TimeOffsetService instance;
  return instance;
}

toolkit::WallClockReading TimeOffsetService::getMopiTime() const {
  return toolkit::EventLoop::current().wallClockNow();
}

}  // namespace app
