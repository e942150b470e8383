/*
 * Finds the refresh timing of the window's display. The first choice is the composition's rate,
 * kept as a ratio (60000/1001 gives about 59.94 Hz), with the counter time of a vertical blank.
 * Otherwise it uses the current display mode's whole-hertz rate at phase 0.
 */
#include "engine/windows/display_vsync.h"

#include <dwmapi.h>

namespace engine {

namespace {

double displayModeRate(HWND window) {
  MONITORINFOEXW monitor{};
  monitor.cbSize = sizeof(monitor);
  // A window that lies on no monitor falls back to the primary one.
  if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
    return 0;
  }
  DEVMODEW mode{};
  mode.dmSize = sizeof(mode);
  if (!EnumDisplaySettingsW(monitor.szDevice, ENUM_CURRENT_SETTINGS, &mode)) {
    return 0;
  }
  // 0 and 1 stand for the hardware's default rate.
  return mode.dmDisplayFrequency > 1 ? static_cast<double>(mode.dmDisplayFrequency) : 0;
}

}  // namespace

VsyncSchedule displayVsync(HWND window, const PerformanceClock& clock) {
  DWM_TIMING_INFO timing{};
  timing.cbSize = sizeof(timing);
  if (SUCCEEDED(DwmGetCompositionTimingInfo(nullptr, &timing)) &&
      timing.rateRefresh.uiDenominator != 0 && timing.rateRefresh.uiNumerator != 0) {
    const double rate = static_cast<double>(timing.rateRefresh.uiNumerator) /
                        static_cast<double>(timing.rateRefresh.uiDenominator);
    return VsyncSchedule(rate, clock.fromCounter(static_cast<std::int64_t>(timing.qpcVBlank)));
  }
  return VsyncSchedule(displayModeRate(window), TimePoint{0});
}

}  // namespace engine
