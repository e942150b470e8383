/*
 * Serves the window channel on the native side by acting on the top-level window that holds the
 * engine's view. `handle` answers the two lifecycle calls at once, finds the window, then offers
 * the call in turn to `handleBounds`, `handleFrame` and `handleState`, each of which answers not
 * implemented for names it does not own. Coordinates cross the channel in logical pixels and are
 * multiplied or divided by the window's DPI scale. A window-proc delegate shares state with the
 * requests: the size limits feed `WM_GETMINMAXINFO` and `WM_WINDOWPOSCHANGING`, `_preventClose`
 * decides `WM_CLOSE`, and the position saved at `WM_ENTERSIZEMOVE` decides the moved event at
 * `WM_EXITSIZEMOVE`.
 */
#include "plugins/window_manager/windows/window_manager.h"

#include <dwmapi.h>
#include <shobjidl.h>

#include <algorithm>
#include <cmath>

#include "plugins/window_manager/window_manager_protocol.h"
#include "win32/debug_console.h"

namespace plugins::window_manager {

namespace protocol = plugins::window_manager::protocol;
using codec::EncodableMap;
using codec::EncodableValue;
using codec::MethodReply;

namespace {

// Beyond any desktop, and small enough that physical pixels stay well inside 32 bits.
constexpr double greatestCoordinate = 1'000'000;
// At a scale of 3, the greatest size is 300,000 physical pixels.
constexpr double greatestSize = 100'000;

// An error reply with the protocol's "failed" code and `what` as its message.
MethodReply failed(const std::string& what) {
  return MethodReply::error(protocol::kErrorFailed, what);
}

// Rounds to the nearest pixel, halves away from zero: 101 logical at scale 1.25 is 126.25, so 126.
int physical(double logical, double scale) {
  return static_cast<int>(std::lround(logical * scale));
}

// Clears `remove` before setting `add`, so a bit in both ends up set; `SWP_FRAMECHANGED` makes the
// system recompute and redraw the frame for the new style without moving, sizing or activating the
// window.
void changeStyle(HWND window, LONG_PTR add, LONG_PTR remove) {
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  SetWindowLongPtrW(window, GWL_STYLE, (style & ~remove) | add);
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Unlike `changeStyle`, this sends no frame change; `setSkipTaskbar` is its caller and updates the
// taskbar itself.
void changeExtendedStyle(HWND window, LONG_PTR add, LONG_PTR remove) {
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
  SetWindowLongPtrW(window, GWL_EXSTYLE, (style & ~remove) | add);
}

}  // namespace

// The delegate is registered with `this` as its user data; the destructor must unregister the same
// function and pointer pair before the object goes away.
WindowManager::WindowManager(PimletPluginRegistrar* registrar)
    : _registrar(registrar),
      _view(PimletPluginRegistrarGetView(registrar)),
      _channel(PimletPluginRegistrarGetMessenger(registrar), protocol::kChannel,
               protocol::kErrorBadArguments) {
  _channel.setHandler([this](const codec::MethodCall& call) { return handle(call); });
  PimletPluginRegistrarRegisterTopLevelWindowProcDelegate(registrar, &WindowManager::delegate,
                                                          this);
}

WindowManager::~WindowManager() {
  PimletPluginRegistrarUnregisterTopLevelWindowProcDelegate(_registrar, &WindowManager::delegate,
                                                            this);
}

// Returns the view's root window only when it differs from the view, so a view that is itself a
// root, or has no window yet, gives null.
HWND WindowManager::topLevelWindow() const {
  HWND view = PimletViewGetWindow(_view);
  HWND root = view != nullptr ? GetAncestor(view, GA_ROOT) : nullptr;
  return root != view ? root : nullptr;
}

// 96 DPI is scale 1: 144 DPI gives 1.5; a reply of 0 falls back to 1 so no caller divides by zero.
double WindowManager::scaleOf(HWND window) {
  const UINT dpi = GetDpiForWindow(window);
  return dpi > 0 ? dpi / 96.0 : 1.0;
}

// The lifecycle calls succeed before the view is placed in a window; every other call needs the
// window and fails without it.
MethodReply WindowManager::handle(const codec::MethodCall& call) {
  const std::string& method = call.method;
  if (method == protocol::kEnsureInitialized || method == protocol::kWaitUntilReadyToShow) {
    return MethodReply::success();
  }
  HWND window = topLevelWindow();
  if (window == nullptr) {
    return failed(method + ": the view is in no window yet");
  }
  // The handlers are tried in this order, and the first reply that is not "not implemented" is the
  // answer.
  MethodReply reply = handleBounds(call, window);
  if (reply.kind == MethodReply::Kind::notImplemented) {
    reply = handleFrame(call, window);
  }
  if (reply.kind == MethodReply::Kind::notImplemented) {
    reply = handleState(call, window);
  }
  return reply;
}

MethodReply WindowManager::handleBounds(const codec::MethodCall& call, HWND window) {
  const std::string& method = call.method;
  if (method == protocol::kGetBounds) {
    return getBounds(window);
  }
  if (method == protocol::kSetBounds || method == protocol::kSetPosition ||
      method == protocol::kSetSize) {
    // Each read returns empty on a bad value, and `ok()` is checked once after all reads, so
    // nothing is changed when any argument is refused.
    CallArguments arguments(call, protocol::kErrorBadArguments);
    // setBounds both moves and sizes, setPosition only moves, setSize only sizes.
    const bool moves = method != protocol::kSetSize;
    const bool sizes = method != protocol::kSetPosition;
    std::optional<double> x, y, width, height;
    if (moves) {
      x = arguments.number(protocol::kX, -greatestCoordinate, greatestCoordinate);
      y = arguments.number(protocol::kY, -greatestCoordinate, greatestCoordinate);
    }
    if (sizes) {
      width = arguments.number(protocol::kWidth, 0, greatestSize);
      height = arguments.number(protocol::kHeight, 0, greatestSize);
    }
    if (!arguments.ok()) {
      return arguments.failure();
    }
    // The scale is that of the window's current display, read once for all four values.
    const double scale = scaleOf(window);
    std::optional<POINT> position;
    std::optional<SIZE> size;
    if (moves) {
      position = POINT{physical(*x, scale), physical(*y, scale)};
    }
    if (sizes) {
      size = SIZE{physical(*width, scale), physical(*height, scale)};
    }
    return place(window, position, size);
  }
  if (method == protocol::kSetMinimumSize || method == protocol::kSetMaximumSize) {
    return setLimit(call, window, method == protocol::kSetMinimumSize);
  }
  if (method == protocol::kCenter) {
    return center(window);
  }
  return MethodReply::notImplemented();
}

// The argument reader is built for every method here, but only the branches that take arguments
// read from it.
MethodReply WindowManager::handleFrame(const codec::MethodCall& call, HWND window) {
  const std::string& method = call.method;
  CallArguments arguments(call, protocol::kErrorBadArguments);
  if (method == protocol::kSetTitleBarStyle) {
    const std::optional<std::string> style = arguments.text(protocol::kTitleBarStyle);
    const std::optional<bool> buttons = arguments.flag(protocol::kWindowButtonVisibility);
    // The style is compared only when every read succeeded, since `style` may be empty otherwise.
    if (arguments.ok() && *style != protocol::kTitleBarStyleNormal &&
        *style != protocol::kTitleBarStyleHidden) {
      return MethodReply::error(
          protocol::kErrorBadArguments,
          method + ": \"" + protocol::kTitleBarStyle + "\" must be \"normal\" or \"hidden\"");
    }
    if (!arguments.ok()) {
      return arguments.failure();
    }
    constexpr LONG_PTR buttonStyles = WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    if (*style == protocol::kTitleBarStyleHidden) {
      // Without a title bar there are no buttons to show.
      changeStyle(window, 0, WS_CAPTION | buttonStyles);
    } else {
      // The normal style always gets a caption; with buttons hidden the system menu and the
      // minimise and maximise boxes are removed, otherwise they are added.
      changeStyle(window, WS_CAPTION | (*buttons ? buttonStyles : 0), *buttons ? 0 : buttonStyles);
    }
    return MethodReply::success();
  }
  if (method == protocol::kSetAsFrameless) {
    // Takes off every part of the overlapped frame and makes the window a popup; nothing here puts
    // the frame back.
    changeStyle(window, WS_POPUP, WS_OVERLAPPEDWINDOW | WS_BORDER | WS_DLGFRAME);
    return MethodReply::success();
  }
  if (method == protocol::kSetHasShadow) {
    const std::optional<bool> shadow = arguments.flag(protocol::kHasShadow);
    if (!arguments.ok()) {
      return arguments.failure();
    }
    // The composition draws the shadow of a frameless window from a frame extended by a pixel;
    // without composition there is no shadow either way, so a refusal is no failure.
    const DWMNCRENDERINGPOLICY policy = *shadow ? DWMNCRP_ENABLED : DWMNCRP_DISABLED;
    DwmSetWindowAttribute(window, DWMWA_NCRENDERING_POLICY, &policy, sizeof(policy));
    // A one-pixel extended frame on every side for a shadow, none without it.
    const MARGINS margins = *shadow ? MARGINS{1, 1, 1, 1} : MARGINS{0, 0, 0, 0};
    DwmExtendFrameIntoClientArea(window, &margins);
    return MethodReply::success();
  }
  if (method == protocol::kSetBackgroundColor) {
    // All four channels are checked against 0 to 255, but only alpha is kept.
    const std::optional<std::int32_t> alpha = arguments.integer(protocol::kAlpha, 0, 255);
    arguments.integer(protocol::kRed, 0, 255);
    arguments.integer(protocol::kGreen, 0, 255);
    arguments.integer(protocol::kBlue, 0, 255);
    if (!arguments.ok()) {
      return arguments.failure();
    }
    // Alpha 0 turns transparent presentation on; any other alpha turns it off.
    PimletViewSetTransparentPresentation(_view, *alpha == 0 ? 1 : 0);
    return MethodReply::success();
  }
  return MethodReply::notImplemented();
}

MethodReply WindowManager::handleState(const codec::MethodCall& call, HWND window) {
  const std::string& method = call.method;
  CallArguments arguments(call, protocol::kErrorBadArguments);
  if (method == protocol::kIsFullScreen) {
    // Full screen means the plug-in's own full screen, tracked by the saved frame, not any state
    // the window reached by other means.
    return MethodReply::success(EncodableValue(_beforeFullScreen.has_value()));
  }
  if (method == protocol::kIsMaximized) {
    return MethodReply::success(EncodableValue(IsZoomed(window) != FALSE));
  }
  if (method == protocol::kIsMinimized) {
    return MethodReply::success(EncodableValue(IsIconic(window) != FALSE));
  }
  if (method == protocol::kUnmaximize) {
    // `SW_RESTORE` would also restore a minimised window, so it is sent only to a maximised one; a
    // window in another state is left as it is and still answered with success.
    if (IsZoomed(window)) {
      ShowWindow(window, SW_RESTORE);
    }
    return MethodReply::success();
  }
  if (method == protocol::kRestore) {
    // The same guard the other way: only a minimised window is restored.
    if (IsIconic(window)) {
      ShowWindow(window, SW_RESTORE);
    }
    return MethodReply::success();
  }
  if (method == protocol::kHide) {
    ShowWindow(window, SW_HIDE);
    return MethodReply::success();
  }
  if (method == protocol::kStartDragging) {
    // The system's move loop runs from the host's message loop, not inside this request, so the
    // app goes on running while the window is dragged; the loop takes the mouse from the view.
    ReleaseCapture();
    // A failed post is the only failure this request reports; the move's end is seen later at
    // `WM_EXITSIZEMOVE`.
    if (!PostMessageW(window, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0)) {
      return failed(method + ": the move cannot be started");
    }
    return MethodReply::success();
  }
  // The four boolean setters share one read of their own key; any other name ends the chain as not
  // implemented.
  const char* flagKey = method == protocol::kSetFullScreen     ? protocol::kIsFullScreen
                        : method == protocol::kSetAlwaysOnTop  ? protocol::kIsAlwaysOnTop
                        : method == protocol::kSetSkipTaskbar  ? protocol::kIsSkipTaskbar
                        : method == protocol::kSetPreventClose ? protocol::kIsPreventClose
                                                               : nullptr;
  if (flagKey == nullptr) {
    return MethodReply::notImplemented();
  }
  const std::optional<bool> flag = arguments.flag(flagKey);
  if (!arguments.ok()) {
    return arguments.failure();
  }
  if (method == protocol::kSetFullScreen) {
    return setFullScreen(window, *flag);
  }
  if (method == protocol::kSetAlwaysOnTop) {
    // Changes only the z-order band, keeping the position and size and not activating the window.
    SetWindowPos(window, *flag ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  } else if (method == protocol::kSetSkipTaskbar) {
    setSkipTaskbar(window, *flag);
  } else {
    // Read by `WM_CLOSE` in `handleWindowMessage`; nothing is sent to the window now.
    _preventClose = *flag;
  }
  return MethodReply::success();
}

// Converts physical pixels back to logical: a 1920-pixel-wide window at scale 1.5 reports a width
// of 1280.
MethodReply WindowManager::getBounds(HWND window) const {
  RECT bounds;
  if (!GetWindowRect(window, &bounds)) {
    return failed("getBounds: the window has no bounds");
  }
  const double scale = scaleOf(window);
  return MethodReply::success(EncodableValue(EncodableMap{
      {EncodableValue(protocol::kX), EncodableValue(bounds.left / scale)},
      {EncodableValue(protocol::kY), EncodableValue(bounds.top / scale)},
      {EncodableValue(protocol::kWidth), EncodableValue((bounds.right - bounds.left) / scale)},
      {EncodableValue(protocol::kHeight), EncodableValue((bounds.bottom - bounds.top) / scale)}}));
}

// Compares the corner before and after, so the moved event follows only a real change, including
// one the system made while clamping; a zero position or size is ignored through `SWP_NOMOVE` or
// `SWP_NOSIZE`.
MethodReply WindowManager::place(HWND window, std::optional<POINT> position,
                                 std::optional<SIZE> size) {
  RECT before;
  GetWindowRect(window, &before);
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (!position) {
    flags |= SWP_NOMOVE;
  }
  if (!size) {
    flags |= SWP_NOSIZE;
  }
  const POINT at = position.value_or(POINT{0, 0});
  const SIZE extent = size.value_or(SIZE{0, 0});
  if (!SetWindowPos(window, nullptr, at.x, at.y, extent.cx, extent.cy, flags)) {
    return failed("The window cannot be placed");
  }
  RECT after;
  GetWindowRect(window, &after);
  if (after.left != before.left || after.top != before.top) {
    sendMoved(window);
  }
  return MethodReply::success();
}

// The limit is stored first, so the resize below passes through `WM_WINDOWPOSCHANGING`, which
// clamps against it again.
MethodReply WindowManager::setLimit(const codec::MethodCall& call, HWND window, bool minimum) {
  CallArguments arguments(call, protocol::kErrorBadArguments);
  const std::optional<double> width = arguments.number(protocol::kWidth, 0, greatestSize);
  const std::optional<double> height = arguments.number(protocol::kHeight, 0, greatestSize);
  if (!arguments.ok()) {
    return arguments.failure();
  }
  (minimum ? _minimumSize : _maximumSize) = Size{*width, *height};
  // A window outside its new limits is brought inside at once.
  RECT bounds;
  GetWindowRect(window, &bounds);
  int clampedWidth = bounds.right - bounds.left;
  int clampedHeight = bounds.bottom - bounds.top;
  clampSize(window, clampedWidth, clampedHeight);
  // Only a window that was really outside the new limit is resized, keeping its corner.
  if (clampedWidth != bounds.right - bounds.left || clampedHeight != bounds.bottom - bounds.top) {
    SetWindowPos(window, nullptr, 0, 0, clampedWidth, clampedHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return MethodReply::success();
}

// The maximum is applied first and the minimum second, so when the limits cross the minimum wins:
// max 800, min 1000 and width 1200 gives 800, then 1000.
void WindowManager::clampSize(HWND window, int& width, int& height) const {
  const double scale = scaleOf(window);
  if (_maximumSize) {
    width = std::min(width, physical(_maximumSize->width, scale));
    height = std::min(height, physical(_maximumSize->height, scale));
  }
  if (_minimumSize) {
    width = std::max(width, physical(_minimumSize->width, scale));
    height = std::max(height, physical(_minimumSize->height, scale));
  }
}

// Uses the display under the cursor; when the cursor cannot be read or lies on no display, it uses
// the primary display, which holds the point (0, 0).
MethodReply WindowManager::center(HWND window) {
  POINT cursor{0, 0};
  HMONITOR monitor =
      GetCursorPos(&cursor) ? MonitorFromPoint(cursor, MONITOR_DEFAULTTONULL) : nullptr;
  if (monitor == nullptr) {
    monitor = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  }
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  RECT bounds;
  if (!GetMonitorInfoW(monitor, &info) || !GetWindowRect(window, &bounds)) {
    return failed("center: the display is unknown");
  }
  const RECT& work = info.rcWork;
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  // Integer division: a 1280 x 720 window in a 1920 x 1040 work area at (0, 0) goes to (320, 160);
  // a 2000-pixel-wide window starts 40 pixels left of the work area.
  const POINT position{work.left + (work.right - work.left - width) / 2,
                       work.top + (work.bottom - work.top - height) / 2};
  return place(window, position, std::nullopt);
}

MethodReply WindowManager::setFullScreen(HWND window, bool fullScreen) {
  // A request for the state the window is already in changes nothing and sends no event.
  if (fullScreen == _beforeFullScreen.has_value()) {
    return MethodReply::success();
  }
  if (fullScreen) {
    // The style and the physical bounds are saved before any change so leaving full screen can
    // restore both.
    SavedFrame saved{GetWindowLongPtrW(window, GWL_STYLE), {}};
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetWindowRect(window, &saved.bounds) ||
        !GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info)) {
      return failed("setFullScreen: the display is unknown");
    }
    _beforeFullScreen = saved;
    SetWindowLongPtrW(window, GWL_STYLE, (saved.style & ~WS_OVERLAPPEDWINDOW) | WS_POPUP);
    // The whole monitor, not its work area, so the window covers the taskbar too.
    const RECT& full = info.rcMonitor;
    SetWindowPos(window, nullptr, full.left, full.top, full.right - full.left,
                 full.bottom - full.top, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    // Copied out before `reset`, which destroys the stored value.
    const SavedFrame saved = *_beforeFullScreen;
    _beforeFullScreen.reset();
    SetWindowLongPtrW(window, GWL_STYLE, saved.style);
    const RECT& bounds = saved.bounds;
    SetWindowPos(window, nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
                 bounds.bottom - bounds.top, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Sent after every change of state, whether or not the corner moved.
  sendMoved(window);
  return MethodReply::success();
}

void WindowManager::setSkipTaskbar(HWND window, bool skip) {
  // A tool window has no taskbar button. The shell reads the style when a window is shown, so a
  // hidden window needs nothing more; a shown one is put on or taken off the shell's list at
  // once, which loads the list's library (and the common controls it needs) into the process.
  changeExtendedStyle(window, skip ? WS_EX_TOOLWINDOW : 0,
                      skip ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW);
  if (!IsWindowVisible(window)) {
    return;
  }
  ITaskbarList* taskbar = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList,
                                 reinterpret_cast<void**>(&taskbar))) &&
      taskbar != nullptr) {
    if (SUCCEEDED(taskbar->HrInit())) {
      if (skip) {
        taskbar->DeleteTab(window);
      } else {
        taskbar->AddTab(window);
      }
    }
    // The taskbar list is released whether or not its setup succeeded.
    taskbar->Release();
  }
}

// Sends nothing when the window's bounds cannot be read.
void WindowManager::sendMoved(HWND window) {
  RECT bounds;
  if (!GetWindowRect(window, &bounds)) {
    return;
  }
  const double scale = scaleOf(window);
  _channel.sendEvent(protocol::kEventMoved,
                     EncodableValue(EncodableMap{
                         {EncodableValue(protocol::kX), EncodableValue(bounds.left / scale)},
                         {EncodableValue(protocol::kY), EncodableValue(bounds.top / scale)}}));
}

// Must not throw into the window procedure: 1 tells the host the message was handled, 0 lets the
// default handling run.
int32_t WindowManager::delegate(void* userData, HWND window, UINT message, WPARAM, LPARAM lparam,
                                LRESULT* result) noexcept {
  try {
    return static_cast<WindowManager*>(userData)->handleWindowMessage(window, message, lparam,
                                                                      result)
               ? 1
               : 0;
  } catch (...) {
    // Memory ran out while an event was made: the event is lost, the message goes on.
    win32::writeDebugLine("WindowManager: a message of the top-level window failed");
    return 0;
  }
}

// Returns true only when it has handled the message and set `*result`.
bool WindowManager::handleWindowMessage(HWND window, UINT message, LPARAM lparam, LRESULT* result) {
  switch (message) {
    // The limits go out in physical pixels at the window's current scale; a limit that was never
    // set leaves the system's value in place.
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(lparam);
      const double scale = scaleOf(window);
      if (_minimumSize) {
        limits->ptMinTrackSize =
            POINT{physical(_minimumSize->width, scale), physical(_minimumSize->height, scale)};
      }
      if (_maximumSize) {
        limits->ptMaxTrackSize =
            POINT{physical(_maximumSize->width, scale), physical(_maximumSize->height, scale)};
      }
      return false;  // the default handling goes on with the limits set
    }
    case WM_WINDOWPOSCHANGING: {
      // Sizes set by anyone, not only the user's resizing, stay inside the limits.
      auto* position = reinterpret_cast<WINDOWPOS*>(lparam);
      // Clamps any size change except for a minimised window or one that keeps its size.
      if ((position->flags & SWP_NOSIZE) == 0 && !IsIconic(window)) {
        clampSize(window, position->cx, position->cy);
      }
      return false;
    }
    // Starts the move or resize loop of the system; the corner is saved so its end can tell
    // whether the window moved.
    case WM_ENTERSIZEMOVE: {
      RECT bounds;
      if (GetWindowRect(window, &bounds)) {
        _positionAtMoveStart = POINT{bounds.left, bounds.top};
      }
      return false;
    }
    // Reports once per loop, only when the corner changed, so a resize from the left or top edge
    // reports too, and a plain resize does not.
    case WM_EXITSIZEMOVE: {
      RECT bounds;
      if (_positionAtMoveStart && GetWindowRect(window, &bounds) &&
          (bounds.left != _positionAtMoveStart->x || bounds.top != _positionAtMoveStart->y)) {
        sendMoved(window);
      }
      _positionAtMoveStart.reset();
      return false;
    }
    // Without close prevention the default handling closes the window; with it, the app gets the
    // event, and the message is handled so the window stays.
    case WM_CLOSE:
      if (!_preventClose) {
        return false;
      }
      _channel.sendEvent(protocol::kEventCloseRequested);
      *result = 0;
      return true;
    default:
      return false;
  }
}

}  // namespace plugins::window_manager
