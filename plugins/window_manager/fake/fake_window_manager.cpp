/*
 * Serves each method call on the window channel against one in-memory `Window`. `serve` picks the
 * branch by method name, reads its arguments through a fresh `ArgumentReader`, writes the fields,
 * and answers success with null unless the branch returns a value. Sizes from setBounds and
 * setSize pass through `withinLimits`, and every position change goes through `moveTo`, which
 * sends the moved event only when x or y differ. The test-side calls `requestClose`, `moveByUser`
 * and `reportMove` send events on the same `FakeChannel` outside any request. Names the protocol
 * does not list are answered not implemented.
 */
#include "plugins/window_manager/fake/fake_window_manager.h"

#include <algorithm>
#include <string>

#include "plugins/common/fake/argument_reader.h"
#include "plugins/window_manager/window_manager_protocol.h"

namespace plugins::window_manager {

namespace protocol = plugins::window_manager::protocol;
using codec::EncodableMap;
using codec::EncodableValue;
using codec::MethodReply;
using fake::ArgumentReader;
using fake::BadArguments;

namespace {

// Reads width then height; a missing, mistyped or refused value throws from the reader before the
// caller writes anything.
FakeWindowManager::Extent extentFrom(const ArgumentReader& arguments) {
  return {arguments.extent(protocol::kWidth), arguments.extent(protocol::kHeight)};
}

// Reads one colour channel as a 32-bit integer and refuses anything outside 0 to 255, so -1 or 256
// throws `BadArguments` naming the key.
int channelFrom(const ArgumentReader& arguments, const char* key) {
  const std::int32_t value = arguments.int32(key);
  if (value < 0 || value > 255) {
    throw BadArguments(std::string(protocol::kSetBackgroundColor) + ": \"" + key +
                       "\" is not within 0 to 255");
  }
  return value;
}

// The size the window takes for `wanted` within its limits.
FakeWindowManager::Extent withinLimits(const FakeWindowManager::Window& window,
                                       FakeWindowManager::Extent wanted) {
  // The minimum is applied first and the maximum second, so when the limits cross the maximum
  // wins: min 1000, max 800 and wanted 1200 gives 1000, then 800.
  if (window.minimumSize) {
    wanted.width = std::max(wanted.width, window.minimumSize->width);
    wanted.height = std::max(wanted.height, window.minimumSize->height);
  }
  if (window.maximumSize) {
    wanted.width = std::min(wanted.width, window.maximumSize->width);
    wanted.height = std::min(wanted.height, window.maximumSize->height);
  }
  return wanted;
}

}  // namespace

// `_channel` is declared after `_window` and `_centringArea`, so both exist before the channel can
// call `serve`; the handler keeps `this`, which holds because the class cannot be copied.
FakeWindowManager::FakeWindowManager(engine::HeadlessMessenger& messenger,
                                     std::shared_ptr<fake::CallLog> log)
    : _centringArea([] {
        // The default work area when a test sets none; `center` reads it at each request, so a
        // later `setCentringArea` takes effect on the next call.
        return Area{0, 0, 1920, 1040};
      }),
      _channel(
          messenger, protocol::kChannel,
          [this](const codec::MethodCall& call) { return serve(call); }, std::move(log)) {}

// Writes the position whether or not it changed, but reports only a real change: moving to (10,
// 10) from (10, 10) sends no event.
void FakeWindowManager::moveTo(double x, double y) {
  const bool moved = x != _window.bounds.x || y != _window.bounds.y;
  _window.bounds.x = x;
  _window.bounds.y = y;
  if (moved) {
    reportMove();
  }
}

void FakeWindowManager::reportMove() {
  _channel.sendEvent(protocol::kEventMoved, EncodableMap{{protocol::kX, _window.bounds.x},
                                                         {protocol::kY, _window.bounds.y}});
}

// The event is sent in both cases; only the visibility depends on `preventClose`.
void FakeWindowManager::requestClose() {
  if (!_window.preventClose) {
    _window.visible = false;
  }
  _channel.sendEvent(protocol::kEventCloseRequested);
}

// Unlike `moveTo`, this always reports, even when (x, y) is where the window already was.
void FakeWindowManager::moveByUser(double x, double y) {
  _window.bounds.x = x;
  _window.bounds.y = y;
  reportMove();
}

MethodReply FakeWindowManager::serve(const codec::MethodCall& call) {
  const std::string& method = call.method;
  // Builds a reader only when a branch asks, so methods whose argument is none never look at it;
  // `flag` makes its own reader for a single boolean key.
  const auto arguments = [&] { return ArgumentReader(call.arguments, method); };
  const auto flag = [&](const char* key) { return arguments().boolean(key); };
  Window& w = _window;

  if (method == protocol::kEnsureInitialized) {
    w.initialized = true;
  } else if (method == protocol::kWaitUntilReadyToShow) {
    // The window exists from the start; a test holds this answer to make it late.
  } else if (method == protocol::kGetBounds) {
    return MethodReply::success(EncodableMap{{protocol::kX, w.bounds.x},
                                             {protocol::kY, w.bounds.y},
                                             {protocol::kWidth, w.bounds.width},
                                             {protocol::kHeight, w.bounds.height}});
  } else if (method == protocol::kSetBounds) {
    // Every argument is read before any field is written, so a refused key leaves the window
    // unchanged.
    const ArgumentReader args = arguments();
    const double x = args.number(protocol::kX);
    const double y = args.number(protocol::kY);
    const Extent size = withinLimits(w, extentFrom(args));
    w.bounds.width = size.width;
    w.bounds.height = size.height;
    // The size is stored first, then the position; the move report follows only if x or y changed.
    moveTo(x, y);
  } else if (method == protocol::kSetPosition) {
    const ArgumentReader args = arguments();
    const double x = args.number(protocol::kX);
    moveTo(x, args.number(protocol::kY));
  } else if (method == protocol::kSetSize) {
    const Extent size = withinLimits(w, extentFrom(arguments()));
    w.bounds.width = size.width;
    w.bounds.height = size.height;
  } else if (method == protocol::kSetMinimumSize) {
    // Only stores the limit; the current bounds stay as they are until the next setSize or
    // setBounds clamps them.
    w.minimumSize = extentFrom(arguments());
  } else if (method == protocol::kSetMaximumSize) {
    w.maximumSize = extentFrom(arguments());
  } else if (method == protocol::kCenter) {
    const Area area = _centringArea();
    // Example: with the default area and a 1280 x 720 window this moves to (320, 160); a window
    // wider than the area gets a negative offset.
    moveTo(area.x + (area.width - w.bounds.width) / 2,
           area.y + (area.height - w.bounds.height) / 2);
  } else if (method == protocol::kSetTitleBarStyle) {
    const ArgumentReader args = arguments();
    const std::string style = args.text(protocol::kTitleBarStyle);
    // The style is checked before the button flag is read, so an unknown style is refused even
    // when the flag is missing.
    if (style != protocol::kTitleBarStyleNormal && style != protocol::kTitleBarStyleHidden) {
      throw BadArguments(method + ": unknown title bar style \"" + style + "\"");
    }
    const bool buttons = args.boolean(protocol::kWindowButtonVisibility);
    w.titleBarHidden = style == protocol::kTitleBarStyleHidden;
    w.windowButtonsVisible = buttons;
  } else if (method == protocol::kSetAsFrameless) {
    w.frameless = true;
  } else if (method == protocol::kSetHasShadow) {
    w.hasShadow = flag(protocol::kHasShadow);
  } else if (method == protocol::kSetBackgroundColor) {
    const ArgumentReader args = arguments();
    // Each channel is checked in turn; the first one out of range throws before `background` is
    // replaced.
    w.background = Argb{channelFrom(args, protocol::kAlpha), channelFrom(args, protocol::kRed),
                        channelFrom(args, protocol::kGreen), channelFrom(args, protocol::kBlue)};
  } else if (method == protocol::kIsFullScreen) {
    return MethodReply::success(w.fullScreen);
  } else if (method == protocol::kSetFullScreen) {
    w.fullScreen = flag(protocol::kIsFullScreen);
  } else if (method == protocol::kIsMaximized) {
    return MethodReply::success(w.maximized);
  } else if (method == protocol::kUnmaximize) {
    w.maximized = false;
  } else if (method == protocol::kIsMinimized) {
    return MethodReply::success(w.minimized);
  } else if (method == protocol::kRestore) {
    w.minimized = false;
  } else if (method == protocol::kSetAlwaysOnTop) {
    w.alwaysOnTop = flag(protocol::kIsAlwaysOnTop);
  } else if (method == protocol::kSetSkipTaskbar) {
    w.skipTaskbar = flag(protocol::kIsSkipTaskbar);
  } else if (method == protocol::kHide) {
    w.visible = false;
  } else if (method == protocol::kStartDragging) {
    // Counts the requests; no move happens and no event is sent.
    ++w.movesStarted;
  } else if (method == protocol::kSetPreventClose) {
    w.preventClose = flag(protocol::kIsPreventClose);
  } else {
    // Answers unknown names as the protocol asks, without touching the window.
    return MethodReply::notImplemented();
  }
  return MethodReply::success();
}

}  // namespace plugins::window_manager
