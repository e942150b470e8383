/*
 * Serves the host's side of the overlay channel for tests and keeps what it was told. The fake
 * channel registers on the messenger with serve as its handler and writes to the shared call log.
 * serve sets the click-through flag, counts inactive shows and changes the window-manager fake's
 * window, or stores the interactive rectangle; it answers an error for bad arguments and
 * not-implemented for unknown methods.
 */
#include "tests/support/companion/fake_overlay_host.h"

namespace testsupport {

namespace {

constexpr char kChannel[] = "pimlet/overlay";

// A missing key gives none; otherwise the value's asNumber result is given, so a present key may
// still give none.
std::optional<double> numberAt(const codec::EncodableMap& map, const char* key) {
  auto found = map.find(codec::EncodableValue(key));
  return found == map.end() ? std::nullopt : found->second.asNumber();
}

}  // namespace

FakeOverlayHost::FakeOverlayHost(engine::HeadlessMessenger& messenger,
                                 std::shared_ptr<plugins::fake::CallLog> log,
                                 plugins::window_manager::FakeWindowManager& windowManager)
    : _windowManager(windowManager),
      _channel(
          messenger, kChannel, [this](const codec::MethodCall& call) { return serve(call); },
          std::move(log)) {}

codec::MethodReply FakeOverlayHost::serve(const codec::MethodCall& call) {
  if (call.method == "enableClickThrough" || call.method == "disableClickThrough") {
    // One branch handles both names: the flag is true only for "enableClickThrough".
    _clickThrough = call.method == "enableClickThrough";
  } else if (call.method == "showInactive") {
    ++_showsInactive;
    // Changes the window-manager fake's own window, so tests see the window shown and top-most
    // there.
    _windowManager.window().visible = true;
    _windowManager.window().alwaysOnTop = true;
  } else if (call.method == "setInteractiveRect") {
    const codec::EncodableMap* map = call.arguments.asMap();
    // Arguments that are not a map are refused, and the stored rectangle is left unchanged.
    if (map == nullptr) {
      return codec::MethodReply::error("bad_args", "setInteractiveRect requires a map");
    }
    const auto left = numberAt(*map, "left");
    const auto top = numberAt(*map, "top");
    const auto width = numberAt(*map, "width");
    const auto height = numberAt(*map, "height");
    // If any of the four numbers is missing, the whole call is refused and the previous rectangle
    // stays.
    if (!left || !top || !width || !height) {
      return codec::MethodReply::error("bad_args",
                                       "setInteractiveRect requires left/top/width/height");
    }
    _interactiveRect = Rect{*left, *top, *width, *height};
  } else {
    // Unknown methods change no state.
    return codec::MethodReply::notImplemented();
  }
  return codec::MethodReply::success();
}

}  // namespace testsupport
