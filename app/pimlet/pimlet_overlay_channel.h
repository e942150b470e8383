#pragma once

#include <string>

#include "codec/encodable_value.h"
#include "toolkit/async/future.h"
#include "toolkit/foundation/geometry.h"

namespace app {

// The app's client of the host's overlay channel "pimlet/overlay": click-through outside one
// interactive rectangle, and showing the window without activating it. No call ever fails its
// caller: a failure is written to the debug log and the call completes normally.
class PimletOverlayChannel {
 public:
  static constexpr char kChannelName[] = "pimlet/overlay";

  // The one instance, made at first use and never released; it holds nothing.
  static PimletOverlayChannel& instance();

  toolkit::Future<void> enableClickThrough();
  // Sends the rectangle as a map of "left", "top", "width" and "height", in that order, each a
  // 64-bit float.
  toolkit::Future<void> setInteractiveRect(toolkit::Rect rect);
  toolkit::Future<void> showInactive();

 private:
  PimletOverlayChannel() = default;

  // Sends `method` with `argument` and waits for the reply, whose value is dropped; any failure
  // becomes one debug-log line "PimletOverlayChannel.<method> failed: <failure>".
  toolkit::Future<void> _invoke(std::string method, codec::EncodableValue argument = {});
};

}  // namespace app
