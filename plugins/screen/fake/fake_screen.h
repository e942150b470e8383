#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/headless/headless_messenger.h"
#include "plugins/common/fake/call_log.h"
#include "plugins/common/fake/fake_channel.h"

namespace plugins::screen {

// The screen plug-in's test double: displays and a cursor that the test sets, served on the
// channel of screen_protocol.h. Failures and late answers are scripted on `channel()`.
class FakeScreen {
 public:
  struct Point {
    double x = 0;
    double y = 0;
  };
  struct Extent {
    double width = 0;
    double height = 0;
  };
  struct Area {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
  };
  struct Display {
    std::string id;
    Extent size;
    std::optional<Point> workAreaOrigin;
    std::optional<Extent> workAreaSize;
    double scaleFactor = 1.0;

    // A display of `size` at `origin` whose taskbar takes `taskbarHeight` at the bottom.
    static Display at(std::string id, Point origin, Extent size, double taskbarHeight = 40);
    // The work area as a reader of the protocol takes it.
    Area workArea() const;
  };

  FakeScreen(engine::HeadlessMessenger& messenger, std::shared_ptr<fake::CallLog> log);
  FakeScreen(const FakeScreen&) = delete;
  FakeScreen& operator=(const FakeScreen&) = delete;

  // One display of 1920 x 1080 with a taskbar of 40 at the bottom, and the cursor in its middle,
  // unless set. The primary display is reported by itself; the list may leave it out.
  Display primary = Display::at("primary", {0, 0}, {1920, 1080});
  std::vector<Display> displays{primary};
  Point cursor{960, 540};

  // Sets the list and makes its first display the primary one.
  void setDisplays(std::vector<Display> all);
  // The work area that holds the cursor, else the primary display's: where the window manager
  // centres a window.
  Area centringArea() const;

  fake::FakeChannel& channel() { return _channel; }

 private:
  codec::MethodReply serve(const codec::MethodCall& call) const;

  fake::FakeChannel _channel;
};

}  // namespace plugins::screen
