#pragma once

#include <functional>
#include <memory>
#include <string>

#include "codec/encodable_value.h"
#include "plugins/window_manager/client/window_event.h"
#include "plugins/window_manager/client/window_options.h"
#include "toolkit/async/future.h"
#include "toolkit/foundation/color.h"
#include "toolkit/foundation/geometry.h"
#include "toolkit/foundation/observer_list.h"
#include "toolkit/foundation/subscription.h"
#include "toolkit/services/method_channel.h"

namespace toolkit {
class EngineBinding;
class Messenger;
}  // namespace toolkit

namespace plugins::window_manager {

using WindowEventListener = std::function<void(const WindowEvent& event)>;

// The app's side of the window-management plug-in: one request per operation on the channel of
// window_manager_protocol.h, in logical pixels. Every request completes when the plug-in has
// answered and fails with the channel's errors (an error reply, not implemented, an undecodable
// reply) or with a `FormatError` when the reply has another shape than the protocol's. The
// window's events go to the listeners, on the app's loop.
class WindowManagerClient {
 public:
  explicit WindowManagerClient(toolkit::Messenger& messenger);
  explicit WindowManagerClient(toolkit::EngineBinding& binding);
  WindowManagerClient(const WindowManagerClient&) = delete;
  WindowManagerClient& operator=(const WindowManagerClient&) = delete;
  ~WindowManagerClient();

  // The process's client, on the binding's messenger.
  static WindowManagerClient& instance();

  toolkit::Future<void> ensureInitialized();
  // Completes once the window can be shown, after the options' requests (see `WindowOptions`).
  toolkit::Future<void> waitUntilReadyToShow(WindowOptions options);
  toolkit::Future<void> waitUntilReadyToShow();

  toolkit::Future<toolkit::Rect> getBounds();
  toolkit::Future<void> setBounds(toolkit::Rect bounds);
  // The top-left corner and the size, read from the bounds.
  toolkit::Future<toolkit::Offset> getPosition();
  toolkit::Future<toolkit::Size> getSize();
  toolkit::Future<void> setPosition(toolkit::Offset position);
  toolkit::Future<void> setSize(toolkit::Size size);
  toolkit::Future<void> setMinimumSize(toolkit::Size size);
  toolkit::Future<void> setMaximumSize(toolkit::Size size);
  toolkit::Future<void> center();

  toolkit::Future<void> setTitleBarStyle(TitleBarStyle style, bool windowButtonVisibility = true);
  toolkit::Future<void> setAsFrameless();
  toolkit::Future<void> setHasShadow(bool hasShadow);
  toolkit::Future<void> setBackgroundColor(toolkit::Color color);

  toolkit::Future<bool> isFullScreen();
  toolkit::Future<void> setFullScreen(bool isFullScreen);
  toolkit::Future<bool> isMaximized();
  toolkit::Future<void> unmaximize();
  toolkit::Future<bool> isMinimized();
  toolkit::Future<void> restore();
  toolkit::Future<void> setAlwaysOnTop(bool isAlwaysOnTop);
  toolkit::Future<void> setSkipTaskbar(bool isSkipTaskbar);
  toolkit::Future<void> hide();
  toolkit::Future<void> startDragging();
  toolkit::Future<void> setPreventClose(bool isPreventClose);

  toolkit::Subscription addListener(WindowEventListener listener);

 private:
  toolkit::Future<void> request(std::string method, codec::EncodableValue arguments = {});

  // Shared with the requests under way and the event handler, which may outlive a call.
  std::shared_ptr<toolkit::MethodChannel> _channel;
  std::shared_ptr<toolkit::ObserverList<WindowEvent>> _listeners;
};

}  // namespace plugins::window_manager
