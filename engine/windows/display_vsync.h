#pragma once

#include <windows.h>

#include "engine/common/vsync_schedule.h"
#include "engine/windows/performance_clock.h"

namespace engine {

// When the display that shows `window` refreshes: the composition's timing (its refresh rate and
// the counter time of a vertical blank) where the system reports it, else the display mode's
// rate from an arbitrary phase, else 60 Hz.
VsyncSchedule displayVsync(HWND window, const PerformanceClock& clock);

}  // namespace engine
