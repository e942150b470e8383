/*
 * Makes the host window into the companion window and serves the walk controller's window needs
 * through the window-manager and screen clients. `initPimletWindow` runs its set-up as a chain of
 * awaited requests, sending each only after the one before it succeeds. The position, move and
 * screen-frame helpers are short reads and writes built on the window's bounds. Showing goes
 * through the overlay channel and hiding through the window manager.
 */
#include "app/pimlet/pimlet_window.h"

#include <cmath>
#include <vector>

#include "app/pimlet/pimlet_overlay_channel.h"
#include "plugins/screen/client/screen_client.h"
#include "plugins/window_manager/client/window_manager_client.h"
#include "toolkit/foundation/color.h"

namespace app {

using plugins::screen::Display;
using plugins::screen::ScreenClient;
using plugins::window_manager::TitleBarStyle;
using plugins::window_manager::WindowManagerClient;
using plugins::window_manager::WindowOptions;
using toolkit::Future;
using toolkit::Offset;
using toolkit::Rect;
using toolkit::Size;

// Every await below is of a named future: GCC's coroutines mishandle temporaries inside an await
// expression. The clients are reached afresh after each await; they live as long as the binding.

namespace {

constexpr toolkit::Color kTransparent(0x00000000);
constexpr Size kWindowSize{kPimletWindowSize, kPimletWindowSize};

// Less than one pixel off on each axis passes: 299.6 by 300.4 counts as set up, while 298.9 by 300
// does not.
bool isSetUp(Size size) {
  return std::abs(size.width - kPimletWindowSize) < 1 &&
         std::abs(size.height - kPimletWindowSize) < 1;
}

WindowManagerClient& windowManager() {
  return WindowManagerClient::instance();
}

// The size, or none when it cannot be read: the one failure the set-up passes over.
Future<std::optional<Size>> readSizeIfAny() {
  // The try covers both sending the request and awaiting it, so a failure at either point becomes
  // an empty result.
  try {
    Future<Size> read = windowManager().getSize();
    const Size size = co_await read;
    co_return size;
  } catch (...) {
    co_return std::nullopt;
  }
}

}  // namespace

Future<void> initPimletWindow(std::optional<double> savedLeft, std::optional<double> savedTop) {
  Future<void> initialized = windowManager().ensureInitialized();
  co_await initialized;
  Future<std::optional<Size>> sizeRead = readSizeIfAny();
  const std::optional<Size> size = co_await sizeRead;
  // An unreadable size falls through to the full set-up, just as a wrong size does.
  if (size && isSetUp(*size)) {
    co_return;
  }
  // From here each request is awaited before the next is sent, so the first failure ends the
  // set-up and the later requests are never sent.
  Future<void> ready =
      windowManager().waitUntilReadyToShow(WindowOptions{.titleBarStyle = TitleBarStyle::hidden,
                                                         .windowButtonVisibility = true,
                                                         .size = kWindowSize,
                                                         .backgroundColor = kTransparent,
                                                         .skipTaskbar = false});
  co_await ready;
  Future<void> frameless = windowManager().setAsFrameless();
  co_await frameless;
  Future<void> onTop = windowManager().setAlwaysOnTop(true);
  co_await onTop;
  Future<void> noShadow = windowManager().setHasShadow(false);
  co_await noShadow;
  Future<void> transparent = windowManager().setBackgroundColor(kTransparent);
  co_await transparent;
  // Equal minimum and maximum limits pin the window to 300 by 300.
  Future<void> least = windowManager().setMinimumSize(kWindowSize);
  co_await least;
  Future<void> most = windowManager().setMaximumSize(kWindowSize);
  co_await most;
  Future<void> noTaskbar = windowManager().setSkipTaskbar(true);
  co_await noTaskbar;
  // Both coordinates are needed. A saved left without a top, or the reverse, centres the window.
  if (savedLeft && savedTop) {
    Future<void> placed = windowManager().setPosition({*savedLeft, *savedTop});
    co_await placed;
  } else {
    Future<void> centred = windowManager().center();
    co_await centred;
  }
  Future<void> shown = _showPimletWindow();
  co_await shown;
}

Future<Offset> pimletWindowPosition() {
  Future<Rect> bounds = windowManager().getBounds();
  const Rect rect = co_await bounds;
  co_return rect.topLeft();
}

// The new corner is the position read plus the offset: a read of (100, 50) with an offset of (2.8,
// 0) sets (102.8, 50).
Future<void> movePimletWindowBy(Offset offset) {
  Future<Offset> read = pimletWindowPosition();
  const Offset position = co_await read;
  Future<void> moved = windowManager().setPosition(position + offset);
  co_await moved;
}

Future<Rect> pimletVisibleScreenFrame() {
  // The primary display is read first so that every fallback below has it. A failure of this read
  // fails the whole lookup.
  Future<Display> primaryRead = ScreenClient::instance().getPrimaryDisplay();
  const Display primary = co_await primaryRead;
  Future<std::vector<Display>> allRead = ScreenClient::instance().getAllDisplays();
  const std::vector<Display> displays = co_await allRead;
  if (displays.empty()) {
    co_return primary.workArea();
  }
  Future<Offset> positionRead = pimletWindowPosition();
  const Offset position = co_await positionRead;
  // The centre lies half the window size in from the corner: a corner at (1900, 200) gives (2050,
  // 350).
  const Offset centre = position + Offset{kPimletWindowSize / 2, kPimletWindowSize / 2};
  for (const Display& display : displays) {
    if (display.workArea().contains(centre)) {
      co_return display.workArea();
    }
  }
  co_return primary.workArea();
}

Future<void> setPimletWindowVisible(bool visible) {
  if (visible) {
    Future<void> shown = _showPimletWindow();
    co_await shown;
  } else {
    Future<void> hidden = windowManager().hide();
    co_await hidden;
  }
}

Future<void> _showPimletWindow() {
  return PimletOverlayChannel::instance().showInactive();
}

}  // namespace app
