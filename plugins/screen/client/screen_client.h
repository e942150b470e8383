#pragma once

#include <memory>
#include <vector>

#include "plugins/screen/client/display.h"
#include "toolkit/async/future.h"
#include "toolkit/foundation/geometry.h"
#include "toolkit/services/method_channel.h"

namespace toolkit {
class EngineBinding;
class Messenger;
}  // namespace toolkit

namespace plugins::screen {

// The app's side of the screen plug-in (screen_protocol.h). Every request completes when the
// plug-in has answered and fails with the channel's errors or with a `FormatError` when the reply
// has another shape than the protocol's.
class ScreenClient {
 public:
  explicit ScreenClient(toolkit::Messenger& messenger);
  explicit ScreenClient(toolkit::EngineBinding& binding);
  ScreenClient(const ScreenClient&) = delete;
  ScreenClient& operator=(const ScreenClient&) = delete;
  ~ScreenClient();

  // The process's client, on the binding's messenger.
  static ScreenClient& instance();

  toolkit::Future<Display> getPrimaryDisplay();
  toolkit::Future<std::vector<Display>> getAllDisplays();
  toolkit::Future<toolkit::Offset> getCursorScreenPoint();

 private:
  std::shared_ptr<toolkit::MethodChannel> _channel;
};

}  // namespace plugins::screen
