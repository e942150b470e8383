#pragma once

#include <windows.h>

#include <shellapi.h>

#include <optional>
#include <string>

#include "engine/engine.h"
#include "plugins/tray/windows/tray_menu.h"
#include "win32/method_channel.h"

namespace plugins::tray {

// The native side of the tray channel: one notification-area icon with its tooltip and context
// menu, owned by a hidden window of its own that receives the icon's mouse messages and the
// shell's "TaskbarCreated" (after Explorer restarts, the icon is put up again). The menu pops up
// from that window's message, not inside the request, so the app goes on running while it is
// open; a click on it arrives as an event.
class TrayIcon {
 public:
  // Null when its window cannot be made.
  static TrayIcon* create(PimletPluginRegistrar* registrar);
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;
  // Removes the icon and the window.
  ~TrayIcon();

 private:
  explicit TrayIcon(PimletPluginRegistrar* registrar);

  codec::MethodReply handle(const codec::MethodCall& call);
  codec::MethodReply setIcon(const codec::MethodCall& call);
  codec::MethodReply setToolTip(const codec::MethodCall& call);
  codec::MethodReply popUp(const codec::MethodCall& call);
  bool addOrUpdate();
  void removeIcon();
  void showMenu(bool bringToFront);

  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wparam,
                                     LPARAM lparam) noexcept;
  LRESULT handleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  NOTIFYICONDATAW notifyData(UINT flags) const;

  win32::MethodChannel _channel;
  HWND _window = nullptr;
  UINT _taskbarCreated = 0;
  HICON _icon = nullptr;
  std::wstring _toolTip;
  bool _shown = false;
  TrayMenu _menu;
};

}  // namespace plugins::tray
