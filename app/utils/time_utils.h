#pragma once

#include "toolkit/async/duration.h"

namespace app {

// The current date and time in local time, from the process's TimeOffsetService.
toolkit::WallClockReading getMopiTime();

}  // namespace app
