#pragma once

#include <memory>
#include <optional>

#include "engine/headless/headless_messenger.h"
#include "plugins/common/fake/call_log.h"
#include "plugins/common/fake/fake_channel.h"
#include "plugins/window_manager/fake/fake_window_manager.h"

namespace testsupport {

// The host's side of the overlay channel "pimlet/overlay" for tests, with the host's rules:
// "enableClickThrough" and "disableClickThrough" set the flag, "showInactive" shows the window
// and makes it top-most, "setInteractiveRect" takes a map of four numbers or answers "bad_args",
// and any other name is not implemented.
class FakeOverlayHost {
 public:
  struct Rect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool operator==(const Rect&) const = default;
  };

  FakeOverlayHost(engine::HeadlessMessenger& messenger, std::shared_ptr<plugins::fake::CallLog> log,
                  plugins::window_manager::FakeWindowManager& windowManager);
  FakeOverlayHost(const FakeOverlayHost&) = delete;
  FakeOverlayHost& operator=(const FakeOverlayHost&) = delete;

  bool clickThrough() const { return _clickThrough; }
  const std::optional<Rect>& interactiveRect() const { return _interactiveRect; }
  int showsInactive() const { return _showsInactive; }

  plugins::fake::FakeChannel& channel() { return _channel; }

 private:
  codec::MethodReply serve(const codec::MethodCall& call);

  plugins::window_manager::FakeWindowManager& _windowManager;
  bool _clickThrough = false;
  std::optional<Rect> _interactiveRect;
  int _showsInactive = 0;
  plugins::fake::FakeChannel _channel;
};

}  // namespace testsupport
