#pragma once

#include <windows.h>

#include <optional>

#include "codec/standard_codec.h"
#include "engine/engine.h"
#include "plugins/common/windows/call_arguments.h"
#include "win32/method_channel.h"

namespace plugins::window_manager {

// The native side of the window-management channel, acting on the top-level window that holds
// the engine's view (found anew for each request, since the host places the view after the
// plug-ins are registered). Sizes and positions cross the channel in logical pixels: the
// window's own scale divides its physical pixels. Numbers that are not finite, negative sizes and
// sizes or positions beyond any display are refused before they reach the system.
class WindowManager {
 public:
  explicit WindowManager(PimletPluginRegistrar* registrar);
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;
  ~WindowManager();

 private:
  struct Size {
    double width;
    double height;
  };
  struct SavedFrame {
    LONG_PTR style;
    RECT bounds;
  };

  codec::MethodReply handle(const codec::MethodCall& call);
  codec::MethodReply handleBounds(const codec::MethodCall& call, HWND window);
  codec::MethodReply handleFrame(const codec::MethodCall& call, HWND window);
  codec::MethodReply handleState(const codec::MethodCall& call, HWND window);

  codec::MethodReply getBounds(HWND window) const;
  codec::MethodReply place(HWND window, std::optional<POINT> position, std::optional<SIZE> size);
  codec::MethodReply setLimit(const codec::MethodCall& call, HWND window, bool minimum);
  codec::MethodReply center(HWND window);
  codec::MethodReply setFullScreen(HWND window, bool fullScreen);
  void setSkipTaskbar(HWND window, bool skip);
  void sendMoved(HWND window);

  static int32_t delegate(void* userData, HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                          LRESULT* result) noexcept;
  bool handleWindowMessage(HWND window, UINT message, LPARAM lparam, LRESULT* result);
  void clampSize(HWND window, int& width, int& height) const;

  HWND topLevelWindow() const;
  static double scaleOf(HWND window);

  PimletPluginRegistrar* _registrar;
  PimletView* _view;
  win32::MethodChannel _channel;
  std::optional<Size> _minimumSize;
  std::optional<Size> _maximumSize;
  std::optional<SavedFrame> _beforeFullScreen;
  bool _preventClose = false;
  std::optional<POINT> _positionAtMoveStart;
};

}  // namespace plugins::window_manager
