/*
 * Gives app code a future-returning interface to the window-management plug-in over a method
 * channel, and turns the plug-in's incoming calls into WindowEvent notifications. Each setter
 * packs its arguments into a map and goes through request, which waits for the reply and drops its
 * value. The getters decode replies with channel_values helpers, which throw FormatError on a
 * malformed value. The channel and the listener list are held by shared_ptr, so the start-up
 * sequence and the incoming-call handler each keep a share. deliverEvent decodes each incoming
 * call and notifies the listeners.
 */
#include "plugins/window_manager/client/window_manager_client.h"

#include <utility>

#include "plugins/window_manager/window_manager_protocol.h"
#include "toolkit/async/event_loop.h"
#include "toolkit/binding/engine_binding.h"
#include "toolkit/binding/messenger.h"
#include "toolkit/foundation/debug_log.h"
#include "toolkit/foundation/errors.h"
#include "toolkit/services/channel_values.h"

namespace plugins::window_manager {

namespace protocol = plugins::window_manager::protocol;
namespace values = toolkit::channel_values;
using codec::EncodableMap;
using codec::EncodableValue;
using toolkit::Future;

namespace {

// A one-key map {key: value}, the shape the boolean setters send.
EncodableValue flag(const char* key, bool value) {
  return EncodableMap{{key, value}};
}

EncodableValue sizeArgument(toolkit::Size size) {
  return EncodableMap{{protocol::kWidth, size.width}, {protocol::kHeight, size.height}};
}

// Only hidden is sent as the hidden style; any other style goes out as normal.
EncodableValue titleBarArgument(TitleBarStyle style, bool windowButtonVisibility) {
  return EncodableMap{{protocol::kTitleBarStyle, std::string(style == TitleBarStyle::hidden
                                                                 ? protocol::kTitleBarStyleHidden
                                                                 : protocol::kTitleBarStyleNormal)},
                      {protocol::kWindowButtonVisibility, windowButtonVisibility}};
}

// Each colour component goes out as its own int32 entry.
EncodableValue colorArgument(toolkit::Color color) {
  return EncodableMap{{protocol::kAlpha, std::int32_t{color.alpha()}},
                      {protocol::kRed, std::int32_t{color.red()}},
                      {protocol::kGreen, std::int32_t{color.green()}},
                      {protocol::kBlue, std::int32_t{color.blue()}}};
}

// Waits for the reply and drops its value, for requests whose answer the client does not use.
Future<void> done(Future<EncodableValue> reply) {
  co_await reply;
}

// Decodes a map with x, y, width and height into a rect; a missing key or a wrong type makes the
// helpers throw inside the coroutine.
Future<toolkit::Rect> answeredBounds(Future<EncodableValue> reply) {
  const EncodableValue value = co_await reply;
  // Names the request in decode errors.
  const std::string what = std::string("WindowManager.") + protocol::kGetBounds;
  const EncodableMap& bounds = values::map(value, what);
  co_return toolkit::Rect::fromLTWH(values::number(bounds, protocol::kX, what),
                                    values::number(bounds, protocol::kY, what),
                                    values::number(bounds, protocol::kWidth, what),
                                    values::number(bounds, protocol::kHeight, what));
}

// getPosition and getSize each send their own getBounds request and keep part of the answer.
Future<toolkit::Offset> topLeftOf(Future<toolkit::Rect> bounds) {
  const toolkit::Rect rect = co_await bounds;
  co_return rect.topLeft();
}

Future<toolkit::Size> sizeOf(Future<toolkit::Rect> bounds) {
  const toolkit::Rect rect = co_await bounds;
  co_return toolkit::Size{rect.width(), rect.height()};
}

// Each request's future is a named local before it is awaited: GCC's coroutines mishandle
// temporaries inside an await expression.
Future<void> sendAndWait(toolkit::MethodChannel& channel, std::string method,
                         EncodableValue arguments = {}) {
  Future<EncodableValue> reply = channel.invokeMethod(std::move(method), std::move(arguments));
  co_await reply;
}

// Decodes the reply as a bool, naming the method in any decode error.
Future<bool> askFlag(toolkit::MethodChannel& channel, std::string method) {
  Future<EncodableValue> reply = channel.invokeMethod(method);
  const EncodableValue value = co_await reply;
  co_return values::boolean(value, "WindowManager." + method);
}

// The requests after the window is ready, each awaited before the next. The channel is shared,
// so it outlives the sequence.
Future<void> applyStartOptions(std::shared_ptr<toolkit::MethodChannel> channel,
                               WindowOptions options) {
  // Nothing else is sent until the window reports it is ready.
  Future<void> ready = sendAndWait(*channel, protocol::kWaitUntilReadyToShow);
  co_await ready;
  if (options.titleBarStyle) {
    Future<void> styled =
        sendAndWait(*channel, protocol::kSetTitleBarStyle,
                    titleBarArgument(*options.titleBarStyle, options.windowButtonVisibility));
    co_await styled;
  }
  // Full screen, maximized and minimized are each queried and undone in turn, so the requested
  // size applies to a window in its normal state; a state that is not set sends no undo request.
  Future<bool> fullScreenAnswer = askFlag(*channel, protocol::kIsFullScreen);
  const bool fullScreen = co_await fullScreenAnswer;
  if (fullScreen) {
    Future<void> left =
        sendAndWait(*channel, protocol::kSetFullScreen, flag(protocol::kIsFullScreen, false));
    co_await left;
  }
  Future<bool> maximizedAnswer = askFlag(*channel, protocol::kIsMaximized);
  const bool maximized = co_await maximizedAnswer;
  if (maximized) {
    Future<void> unmaximized = sendAndWait(*channel, protocol::kUnmaximize);
    co_await unmaximized;
  }
  Future<bool> minimizedAnswer = askFlag(*channel, protocol::kIsMinimized);
  const bool minimized = co_await minimizedAnswer;
  if (minimized) {
    Future<void> restored = sendAndWait(*channel, protocol::kRestore);
    co_await restored;
  }
  // An unset option sends nothing, but a skipTaskbar set to false is still sent, because only its
  // presence is checked.
  if (options.size) {
    Future<void> sized = sendAndWait(*channel, protocol::kSetSize, sizeArgument(*options.size));
    co_await sized;
  }
  if (options.backgroundColor) {
    Future<void> coloured = sendAndWait(*channel, protocol::kSetBackgroundColor,
                                        colorArgument(*options.backgroundColor));
    co_await coloured;
  }
  if (options.skipTaskbar) {
    Future<void> taskbar = sendAndWait(*channel, protocol::kSetSkipTaskbar,
                                       flag(protocol::kIsSkipTaskbar, *options.skipTaskbar));
    co_await taskbar;
  }
}

// Returns the reply the plug-in sees. An unknown method is answered as not implemented and a
// malformed moved payload as bad arguments; in both cases no listener hears anything.
codec::MethodReply deliverEvent(toolkit::ObserverList<WindowEvent>& listeners,
                                const codec::MethodCall& call) {
  // Kind defaults to closeRequested and position keeps its default, so a close event carries no
  // position.
  WindowEvent event;
  if (call.method == protocol::kEventCloseRequested) {
    event.kind = WindowEvent::Kind::closeRequested;
  } else if (call.method == protocol::kEventMoved) {
    event.kind = WindowEvent::Kind::moved;
    try {
      const std::string what = std::string("WindowManager.") + protocol::kEventMoved;
      const EncodableMap& position = values::map(call.arguments, what);
      event.position = {values::number(position, protocol::kX, what),
                        values::number(position, protocol::kY, what)};
    } catch (const toolkit::FormatError& error) {
      toolkit::debugLog("WindowManagerClient: dropped an event: " + error.message());
      return codec::MethodReply::error(protocol::kErrorBadArguments, error.message());
    }
  } else {
    toolkit::debugLog("WindowManagerClient: dropped an unknown event \"" + call.method + "\"");
    return codec::MethodReply::notImplemented();
  }
  listeners.notify(event);
  return codec::MethodReply::success();
}

}  // namespace

WindowManagerClient::WindowManagerClient(toolkit::Messenger& messenger)
    : _channel(std::make_shared<toolkit::MethodChannel>(messenger, protocol::kChannel)),
      _listeners(std::make_shared<toolkit::ObserverList<WindowEvent>>()) {
  // The handler captures the listener list's shared pointer rather than this, so it reaches no
  // other part of the client.
  _channel->setMethodCallHandler([listeners = _listeners](const codec::MethodCall& call) {
    return deliverEvent(*listeners, call);
  });
}

WindowManagerClient::WindowManagerClient(toolkit::EngineBinding& binding)
    : WindowManagerClient(binding.messenger()) {}

WindowManagerClient::~WindowManagerClient() = default;

WindowManagerClient& WindowManagerClient::instance() {
  // Resolves the client registered as a service of the running engine binding.
  return toolkit::EngineBinding::instance().service<WindowManagerClient>();
}

Future<void> WindowManagerClient::request(std::string method, EncodableValue arguments) {
  return done(_channel->invokeMethod(std::move(method), std::move(arguments)));
}

Future<void> WindowManagerClient::ensureInitialized() {
  return request(protocol::kEnsureInitialized);
}

Future<void> WindowManagerClient::waitUntilReadyToShow(WindowOptions options) {
  // With options, the whole start-up sequence runs holding its own share of the channel; the
  // overload without options sends only the ready request.
  return applyStartOptions(_channel, std::move(options));
}

Future<void> WindowManagerClient::waitUntilReadyToShow() {
  return request(protocol::kWaitUntilReadyToShow);
}

Future<toolkit::Rect> WindowManagerClient::getBounds() {
  return answeredBounds(_channel->invokeMethod(protocol::kGetBounds));
}

Future<void> WindowManagerClient::setBounds(toolkit::Rect bounds) {
  // Bounds go out as left, top, width and height, the same keys getBounds decodes.
  return request(protocol::kSetBounds, EncodableMap{{protocol::kX, bounds.left},
                                                    {protocol::kY, bounds.top},
                                                    {protocol::kWidth, bounds.width()},
                                                    {protocol::kHeight, bounds.height()}});
}

Future<toolkit::Offset> WindowManagerClient::getPosition() {
  // Each call sends a fresh getBounds request.
  return topLeftOf(getBounds());
}

Future<toolkit::Size> WindowManagerClient::getSize() {
  return sizeOf(getBounds());
}

Future<void> WindowManagerClient::setPosition(toolkit::Offset position) {
  return request(protocol::kSetPosition,
                 EncodableMap{{protocol::kX, position.dx}, {protocol::kY, position.dy}});
}

Future<void> WindowManagerClient::setSize(toolkit::Size size) {
  return request(protocol::kSetSize, sizeArgument(size));
}

Future<void> WindowManagerClient::setMinimumSize(toolkit::Size size) {
  return request(protocol::kSetMinimumSize, sizeArgument(size));
}

Future<void> WindowManagerClient::setMaximumSize(toolkit::Size size) {
  return request(protocol::kSetMaximumSize, sizeArgument(size));
}

Future<void> WindowManagerClient::center() {
  return request(protocol::kCenter);
}

Future<void> WindowManagerClient::setTitleBarStyle(TitleBarStyle style,
                                                   bool windowButtonVisibility) {
  return request(protocol::kSetTitleBarStyle, titleBarArgument(style, windowButtonVisibility));
}

Future<void> WindowManagerClient::setAsFrameless() {
  return request(protocol::kSetAsFrameless);
}

Future<void> WindowManagerClient::setHasShadow(bool hasShadow) {
  return request(protocol::kSetHasShadow, flag(protocol::kHasShadow, hasShadow));
}

Future<void> WindowManagerClient::setBackgroundColor(toolkit::Color color) {
  return request(protocol::kSetBackgroundColor, colorArgument(color));
}

Future<bool> WindowManagerClient::isFullScreen() {
  return askFlag(*_channel, protocol::kIsFullScreen);
}

Future<void> WindowManagerClient::setFullScreen(bool isFullScreen) {
  return request(protocol::kSetFullScreen, flag(protocol::kIsFullScreen, isFullScreen));
}

Future<bool> WindowManagerClient::isMaximized() {
  return askFlag(*_channel, protocol::kIsMaximized);
}

Future<void> WindowManagerClient::unmaximize() {
  return request(protocol::kUnmaximize);
}

Future<bool> WindowManagerClient::isMinimized() {
  return askFlag(*_channel, protocol::kIsMinimized);
}

Future<void> WindowManagerClient::restore() {
  return request(protocol::kRestore);
}

Future<void> WindowManagerClient::setAlwaysOnTop(bool isAlwaysOnTop) {
  return request(protocol::kSetAlwaysOnTop, flag(protocol::kIsAlwaysOnTop, isAlwaysOnTop));
}

Future<void> WindowManagerClient::setSkipTaskbar(bool isSkipTaskbar) {
  return request(protocol::kSetSkipTaskbar, flag(protocol::kIsSkipTaskbar, isSkipTaskbar));
}

Future<void> WindowManagerClient::hide() {
  return request(protocol::kHide);
}

Future<void> WindowManagerClient::startDragging() {
  return request(protocol::kStartDragging);
}

Future<void> WindowManagerClient::setPreventClose(bool isPreventClose) {
  return request(protocol::kSetPreventClose, flag(protocol::kIsPreventClose, isPreventClose));
}

toolkit::Subscription WindowManagerClient::addListener(WindowEventListener listener) {
  // Listeners added here are notified from deliverEvent, one event per incoming call it accepts.
  return _listeners->add(std::move(listener));
}

}  // namespace plugins::window_manager
