/*
 * Puts one notification-area icon up for the app and serves the tray channel's requests against
 * it. create makes a hidden window whose procedure routes three kinds of message to
 * handleWindowMessage: the icon's mouse messages, a posted pop-up request and the shell's
 * TaskbarCreated broadcast. handle sends channel calls to setIcon, setToolTip, the stored menu,
 * popUp and removeIcon. The icon handle, tooltip text and _shown flag are shared by these paths,
 * and notifyData packs them into each shell call. A tooltip can be set only after setIcon has put
 * the icon up, and the menu opens only once popUp's posted message comes back through the message
 * loop.
 */
#include "plugins/tray/windows/tray_icon.h"

#include <algorithm>
#include <memory>

#include "plugins/common/windows/call_arguments.h"
#include "plugins/tray/tray_protocol.h"
#include "win32/debug_console.h"
#include "win32/window_class.h"
#include "win32/window_owner.h"

namespace plugins::tray {

namespace protocol = plugins::tray::protocol;
using codec::EncodableMap;
using codec::EncodableValue;
using codec::MethodReply;

namespace {

constexpr wchar_t className[] = L"PimletTrayWindow";
// The single uID this window uses with the shell; every record notifyData builds names the icon by
// this window plus this id.
constexpr UINT iconId = 1;
// The shell reports the icon's mouse activity to the window as this message, with the mouse
// message in the low word of lparam.
constexpr UINT iconMessage = WM_APP + 1;
// Posted by popUp and handled in handleWindowMessage; wparam carries bringToFront as 1 or 0.
constexpr UINT popUpMessage = WM_APP + 2;

MethodReply failed(const std::string& what) {
  return MethodReply::error(protocol::kErrorFailed, what);
}

// The icon's mouse messages that the app hears of, as events with their button.
struct IconEvent {
  UINT mouseMessage;
  const char* event;
  const char* button;
};
// handleWindowMessage scans the whole table for each icon message, so mouse messages not listed
// here, such as moves or double-clicks, send no event.
constexpr IconEvent iconEvents[] = {
    {WM_LBUTTONDOWN, protocol::kEventIconPressed, protocol::kButtonLeft},
    {WM_LBUTTONUP, protocol::kEventIconReleased, protocol::kButtonLeft},
    {WM_RBUTTONDOWN, protocol::kEventIconPressed, protocol::kButtonRight},
    {WM_RBUTTONUP, protocol::kEventIconReleased, protocol::kButtonRight},
};

EncodableValue buttonArgument(const char* button) {
  return EncodableValue(EncodableMap{{EncodableValue(protocol::kButton), EncodableValue(button)}});
}

}  // namespace

TrayIcon* TrayIcon::create(PimletPluginRegistrar* registrar) {
  // The unique_ptr frees the object if window creation fails or anything throws; the caller owns
  // it only on success. tray.get() goes in as creation data so windowProc can find the object from
  // the window.
  std::unique_ptr<TrayIcon> tray(new TrayIcon(registrar));
  // Without the class, creating the window fails below.
  win32::registerWindowClass(className, &TrayIcon::windowProc);
  // A hidden top-level window, not a message-only one: only top-level windows hear the shell's
  // broadcast when the taskbar comes back.
  tray->_window = CreateWindowExW(WS_EX_TOOLWINDOW, className, L"Pimlet tray", WS_POPUP, 0, 0, 0, 0,
                                  nullptr, nullptr, win32::thisModule(), tray.get());
  if (tray->_window == nullptr) {
    return nullptr;
  }
  // Registered once the window exists; a zero result means registration failed, which
  // handleWindowMessage checks before comparing.
  tray->_taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  return tray.release();
}

TrayIcon::TrayIcon(PimletPluginRegistrar* registrar)
    : _channel(PimletPluginRegistrarGetMessenger(registrar), protocol::kChannel,
               protocol::kErrorBadArguments) {
  // The handler captures this, so it is only valid while the object lives.
  _channel.setHandler([this](const codec::MethodCall& call) { return handle(call); });
}

TrayIcon::~TrayIcon() {
  // The icon is deleted first, while the window it is registered under still exists.
  removeIcon();
  win32::destroyOwnedWindow(_window);
}

// Builds the shell record from current state; flags choose which fields the shell reads. A tip
// that does not fit szTip is cut to fit, while a 5-character tip is copied whole with its
// terminator written at index 5.
NOTIFYICONDATAW TrayIcon::notifyData(UINT flags) const {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = _window;
  data.uID = iconId;
  data.uFlags = flags;
  data.uCallbackMessage = iconMessage;
  data.hIcon = _icon;
  // The tip's buffer holds 127 characters and the terminator.
  const std::size_t length = std::min<std::size_t>(_toolTip.size(), std::size(data.szTip) - 1);
  std::copy_n(_toolTip.begin(), length, data.szTip);
  data.szTip[length] = L'\0';
  return data;
}

MethodReply TrayIcon::handle(const codec::MethodCall& call) {
  const std::string& method = call.method;
  if (method == protocol::kSetIcon) {
    return setIcon(call);
  }
  if (method == protocol::kSetToolTip) {
    return setToolTip(call);
  }
  if (method == protocol::kSetContextMenu) {
    // fromCall fills error only when it returns nothing, and _menu is replaced only on success, so
    // a bad call leaves the previous menu in place.
    MethodReply error;
    std::optional<TrayMenu> menu = TrayMenu::fromCall(call, error);
    if (!menu) {
      return error;
    }
    _menu = std::move(*menu);
    return MethodReply::success();
  }
  if (method == protocol::kPopUpContextMenu) {
    return popUp(call);
  }
  if (method == protocol::kRemoveIcon) {
    // Also destroys the icon handle, so a later setIcon loads the file again.
    removeIcon();
    return MethodReply::success();
  }
  return MethodReply::notImplemented();
}

MethodReply TrayIcon::setIcon(const codec::MethodCall& call) {
  CallArguments arguments(call, protocol::kErrorBadArguments);
  const std::optional<std::string> path = arguments.text(protocol::kIconPath);
  const std::optional<std::wstring> widePath = arguments.wideText(protocol::kIconPath);
  // These keys are read and their values dropped; only the path is used to load the icon.
  arguments.optionalText(protocol::kIconId);
  arguments.optionalFlag(protocol::kIsTemplate);
  arguments.optionalText(protocol::kIconPosition);
  arguments.optionalInteger(protocol::kIconSize);
  if (!arguments.ok()) {
    return arguments.failure();
  }
  const UINT dpi = GetDpiForWindow(_window);
  // The small-icon size at the window's DPI; a reported DPI of 0 falls back to 96.
  const int side = GetSystemMetricsForDpi(SM_CXSMICON, dpi > 0 ? dpi : 96);
  auto* icon = static_cast<HICON>(
      LoadImageW(nullptr, widePath->c_str(), IMAGE_ICON, side, side, LR_LOADFROMFILE));
  if (icon == nullptr) {
    return failed("setIcon: the icon file \"" + *path + "\" does not load");
  }
  // The new handle is swapped in before the shell call because notifyData reads _icon. On refusal
  // the old handle comes back and the new one is destroyed, so _icon keeps matching what the shell
  // shows.
  HICON previous = _icon;
  _icon = icon;
  if (!addOrUpdate()) {
    _icon = previous;
    DestroyIcon(icon);
    return failed("setIcon: the shell refuses the icon");
  }
  // The old handle is destroyed only after the shell has accepted the new one.
  if (previous != nullptr) {
    DestroyIcon(previous);
  }
  return MethodReply::success();
}

MethodReply TrayIcon::setToolTip(const codec::MethodCall& call) {
  CallArguments arguments(call, protocol::kErrorBadArguments);
  const std::optional<std::wstring> tip = arguments.wideText(protocol::kToolTip);
  if (!arguments.ok()) {
    return arguments.failure();
  }
  // With no icon up there is nothing to modify; a successful setIcon must come first.
  if (!_shown) {
    return failed("setToolTip: no icon is up");
  }
  _toolTip = *tip;
  // NIF_TIP alone, so the shell updates only the tooltip.
  NOTIFYICONDATAW data = notifyData(NIF_TIP);
  if (!Shell_NotifyIconW(NIM_MODIFY, &data)) {
    return failed("setToolTip: the shell refuses the tooltip");
  }
  return MethodReply::success();
}

MethodReply TrayIcon::popUp(const codec::MethodCall& call) {
  CallArguments arguments(call, protocol::kErrorBadArguments);
  const std::optional<bool> bringToFront = arguments.flag(protocol::kBringAppToFront);
  if (!arguments.ok()) {
    return arguments.failure();
  }
  // The menu's own loop must not run inside the engine's delivery of this request.
  if (!PostMessageW(_window, popUpMessage, *bringToFront ? 1 : 0, 0)) {
    return failed("popUpContextMenu: the menu cannot be opened");
  }
  return MethodReply::success();
}

// Modifies when the icon is up and falls back to adding it, so _shown ends true only if one of the
// two calls succeeds.
bool TrayIcon::addOrUpdate() {
  NOTIFYICONDATAW data = notifyData(NIF_ICON | NIF_MESSAGE | NIF_TIP);
  if (_shown && Shell_NotifyIconW(NIM_MODIFY, &data)) {
    return true;
  }
  // A failed add leaves _shown false, so the next setIcon tries to add again.
  _shown = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
  return _shown;
}

void TrayIcon::removeIcon() {
  if (_shown) {
    NOTIFYICONDATAW data = notifyData(0);
    Shell_NotifyIconW(NIM_DELETE, &data);
    _shown = false;
  }
  if (_icon != nullptr) {
    DestroyIcon(_icon);
    _icon = nullptr;
  }
}

// Runs from the posted message, so TrackPopupMenu's modal loop runs on the window's thread outside
// any channel call.
void TrayIcon::showMenu(bool bringToFront) {
  // A copy: the app may hand over a new menu while this one is open. Made before the menu, so a
  // copy that runs out of memory leaves no menu behind.
  const TrayMenu shown = _menu;
  HMENU menu = shown.build();
  if (menu == nullptr) {
    return;
  }
  // The menu closes on a click elsewhere only when its window is in the foreground.
  if (bringToFront) {
    SetForegroundWindow(_window);
  }
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  // TPM_RETURNCMD makes the chosen command the return value (0 when dismissed), and TPM_NONOTIFY
  // keeps WM_COMMAND from being sent, so the choice is handled only here.
  const UINT command = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON | TPM_BOTTOMALIGN,
                     cursor.x, cursor.y, 0, _window, nullptr));
  DestroyMenu(menu);
  // Lets the menu close properly when the app was brought to the front.
  PostMessageW(_window, WM_NULL, 0, 0);
  // Mapped through the copy, so command ids match the menu that was built even if _menu has
  // changed meanwhile; a dismissal or a separator sends nothing.
  if (const std::optional<std::int32_t> id = shown.itemIdOfCommand(command)) {
    _channel.sendEvent(
        protocol::kEventMenuItemClicked,
        EncodableValue(EncodableMap{{EncodableValue(protocol::kItemId), EncodableValue(*id)}}));
  }
}

LRESULT CALLBACK TrayIcon::windowProc(HWND window, UINT message, WPARAM wparam,
                                      LPARAM lparam) noexcept {
  auto* self = win32::windowOwner<TrayIcon>(window, message, lparam);
  // Until the owner can be found, and during WM_NCCREATE itself, messages get default handling.
  if (message == WM_NCCREATE || self == nullptr) {
    return DefWindowProcW(window, message, wparam, lparam);
  }
  // The procedure is noexcept, so any exception from making or sending an event is caught here
  // instead of leaving it.
  try {
    return self->handleWindowMessage(window, message, wparam, lparam);
  } catch (...) {
    // Memory ran out while an event was made: the event is lost, the menu and icon stay.
    win32::writeDebugLine("TrayIcon: a message of the tray window failed");
    return 0;
  }
}

LRESULT TrayIcon::handleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == iconMessage) {
    for (const IconEvent& iconEvent : iconEvents) {
      // A left press, for example, sends the pressed event with the left button; a message that is
      // not in the table matches no entry.
      if (iconEvent.mouseMessage == LOWORD(lparam)) {
        _channel.sendEvent(iconEvent.event, buttonArgument(iconEvent.button));
      }
    }
    return 0;
  }
  if (message == popUpMessage) {
    showMenu(wparam != 0);
    return 0;
  }
  // The zero check matters because showMenu posts WM_NULL, which is message 0; if registration had
  // failed, that message would otherwise re-add the icon.
  if (message == _taskbarCreated && _taskbarCreated != 0) {
    // The shell forgot every icon; ours comes back as it was.
    if (_shown) {
      // Cleared so that addOrUpdate skips NIM_MODIFY, which the restarted shell would refuse, and
      // adds the icon afresh.
      _shown = false;
      addOrUpdate();
    }
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace plugins::tray
