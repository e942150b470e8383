/*
 * Answers the screen channel on Windows by querying the monitors anew on each call, so every reply
 * reflects the desktop at that moment. Each monitor handle passes through `displayOf`, which turns
 * its physical-pixel rectangles into logical pixels using that monitor's own scale. Platform
 * failures become `failed` error replies. `ScreenPlugin` owns the channel; it is created at
 * registration and deleted by the registrar's destruction callback.
 */
#include "plugins/screen/windows/screen_plugin.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "plugins/screen/screen_protocol.h"
#include "win32/method_channel.h"
#include "win32/wide_text.h"

namespace plugins::screen {

namespace protocol = plugins::screen::protocol;
using codec::EncodableMap;
using codec::EncodableValue;
using codec::MethodReply;

namespace {

// The monitor's DPI divided by 96: a result of 144 gives 1.5, and 96 gives 1.0.
double scaleOf(HMONITOR monitor) {
  return PimletGetDpiForMonitor(monitor) / 96.0;
}

EncodableValue point(double x, double y) {
  return EncodableValue(
      EncodableMap{{EncodableValue(protocol::kX), x}, {EncodableValue(protocol::kY), y}});
}

EncodableValue size(double width, double height) {
  return EncodableValue(EncodableMap{{EncodableValue(protocol::kWidth), width},
                                     {EncodableValue(protocol::kHeight), height}});
}

// A display in logical pixels: its own scale divides its pixels. None for a display that cannot
// be read or named.
std::optional<EncodableValue> displayOf(HMONITOR monitor) {
  MONITORINFOEXW info{};
  // GetMonitorInfoW fills the device name only when cbSize announces the extended structure.
  info.cbSize = sizeof(info);
  if (monitor == nullptr || !GetMonitorInfoW(monitor, &info)) {
    return std::nullopt;
  }
  const std::optional<std::string> id = win32::utf8FromWide(info.szDevice);
  if (!id) {
    return std::nullopt;
  }
  const double scale = scaleOf(monitor);
  const RECT& full = info.rcMonitor;
  const RECT& work = info.rcWork;
  // Every coordinate, the work-area origin included, is divided by this monitor's scale. A work
  // area from (3840, 0) to (7680, 2120) at scale 2 becomes origin (1920, 0) and size 1920 x 1060.
  // The full rectangle's origin is not sent.
  return EncodableValue(EncodableMap{
      {EncodableValue(protocol::kId), EncodableValue(*id)},
      {EncodableValue(protocol::kSize),
       size((full.right - full.left) / scale, (full.bottom - full.top) / scale)},
      {EncodableValue(protocol::kWorkAreaOrigin), point(work.left / scale, work.top / scale)},
      {EncodableValue(protocol::kWorkAreaSize),
       size((work.right - work.left) / scale, (work.bottom - work.top) / scale)},
      {EncodableValue(protocol::kScaleFactor), EncodableValue(scale)}});
}

BOOL CALLBACK collectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  // The LPARAM carries the vector's address from the caller, and returning TRUE keeps the
  // enumeration going.
  reinterpret_cast<std::vector<HMONITOR>*>(list)->push_back(monitor);
  return TRUE;
}

MethodReply failed(const std::string& what) {
  return MethodReply::error(protocol::kErrorFailed, what);
}

MethodReply handle(const codec::MethodCall& call) {
  const std::string& method = call.method;
  if (method == protocol::kGetPrimaryDisplay) {
    // (0, 0) is the primary display's top-left corner in desktop coordinates.
    // MONITOR_DEFAULTTOPRIMARY also yields the primary monitor when no monitor contains the point.
    const std::optional<EncodableValue> display =
        displayOf(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
    return display ? MethodReply::success(*display) : failed("The primary display is unknown");
  }
  if (method == protocol::kGetAllDisplays) {
    std::vector<HMONITOR> monitors;
    if (!EnumDisplayMonitors(nullptr, nullptr, &collectMonitor,
                             reinterpret_cast<LPARAM>(&monitors))) {
      return failed("The displays cannot be listed");
    }
    codec::EncodableList displays;
    // Monitors that cannot be read or named are left out, so the list can be shorter than the
    // enumeration, or empty.
    for (HMONITOR monitor : monitors) {
      if (std::optional<EncodableValue> display = displayOf(monitor)) {
        displays.push_back(std::move(*display));
      }
    }
    return MethodReply::success(EncodableValue(std::move(displays)));
  }
  if (method == protocol::kGetCursorScreenPoint) {
    POINT cursor;
    if (!GetCursorPos(&cursor)) {
      return failed("The cursor position is unknown");
    }
    // The cursor is scaled by the monitor nearest to it: (3000, 800) on a monitor at scale 1.5 is
    // reported as (2000, 533.33).
    const double scale = scaleOf(MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST));
    return MethodReply::success(point(cursor.x / scale, cursor.y / scale));
  }
  return MethodReply::notImplemented();
}

// Lives from registration until the engine shuts down.
struct ScreenPlugin {
  explicit ScreenPlugin(PimletPluginRegistrar* registrar)
      : channel(PimletPluginRegistrarGetMessenger(registrar), protocol::kChannel,
                protocol::kErrorFailed) {
    channel.setHandler([](const codec::MethodCall& call) { return handle(call); });
  }
  win32::MethodChannel channel;
};

}  // namespace

}  // namespace plugins::screen

// Nothing is registered for a null registrar. Otherwise the registrar owns the plug-in from here
// on: its destruction callback deletes the ScreenPlugin passed as user data.
void ScreenPluginRegisterWithRegistrar(PimletPluginRegistrar* registrar) {
  if (registrar == nullptr) {
    return;
  }
  try {
    auto* plugin = new plugins::screen::ScreenPlugin(registrar);
    PimletPluginRegistrarSetDestructionCallback(
        registrar,
        [](void* userData) noexcept {
          delete static_cast<plugins::screen::ScreenPlugin*>(userData);
        },
        plugin);
  } catch (...) {
    // Out of memory: the channel stays unserved and the app's calls fail as not implemented.
  }
}
