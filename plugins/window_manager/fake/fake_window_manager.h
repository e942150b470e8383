#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/headless/headless_messenger.h"
#include "plugins/common/fake/call_log.h"
#include "plugins/common/fake/fake_channel.h"

namespace plugins::window_manager {

// The window-management plug-in's test double: one window held in memory, served on the channel
// of window_manager_protocol.h with the protocol's checks of the arguments. Requests change the
// state below; a test reads it, sets it, scripts failures and late answers on `channel()`, and
// acts as the user (a close request, a move by hand). Like the native side, it reports a move
// after every request that changed the position.
class FakeWindowManager {
 public:
  struct Area {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(const Area&) const = default;
  };
  struct Extent {
    double width = 0;
    double height = 0;
    bool operator==(const Extent&) const = default;
  };
  struct Argb {
    int alpha = 255;
    int red = 255;
    int green = 255;
    int blue = 255;
    bool operator==(const Argb&) const = default;
  };
  struct Window {
    // The host creates its window hidden at (10, 10), 1280 x 720.
    Area bounds{10, 10, 1280, 720};
    bool initialized = false;
    bool visible = false;
    bool titleBarHidden = false;
    bool windowButtonsVisible = true;
    bool frameless = false;
    bool hasShadow = true;
    Argb background;
    bool fullScreen = false;
    bool maximized = false;
    bool minimized = false;
    bool alwaysOnTop = false;
    bool skipTaskbar = false;
    bool preventClose = false;
    std::optional<Extent> minimumSize;
    std::optional<Extent> maximumSize;
    int movesStarted = 0;
  };

  FakeWindowManager(engine::HeadlessMessenger& messenger, std::shared_ptr<fake::CallLog> log);
  FakeWindowManager(const FakeWindowManager&) = delete;
  FakeWindowManager& operator=(const FakeWindowManager&) = delete;

  Window& window() { return _window; }
  const Window& window() const { return _window; }
  fake::FakeChannel& channel() { return _channel; }

  // Where "center" centres the window; a work area 1920 x 1040 at (0, 0) unless set.
  void setCentringArea(std::function<Area()> area) { _centringArea = std::move(area); }

  // The user asks to close the window; without close prevention it is hidden as well.
  void requestClose();
  // The user dragged the window to (x, y): moved, then reported.
  void moveByUser(double x, double y);
  // Sends the move report as the plug-in would.
  void reportMove();

 private:
  codec::MethodReply serve(const codec::MethodCall& call);
  void moveTo(double x, double y);

  Window _window;
  std::function<Area()> _centringArea;
  fake::FakeChannel _channel;
};

}  // namespace plugins::window_manager
