#include "app/pimlet/pimlet_overlay_channel.h"

#include <exception>

#include "app/pimlet/failure_line.h"
#include "toolkit/binding/engine_binding.h"
#include "toolkit/foundation/debug_log.h"
#include "toolkit/services/method_channel.h"

namespace app {

PimletOverlayChannel& PimletOverlayChannel::instance() {
  static PimletOverlayChannel channel;
  return channel;
}

toolkit::Future<void> PimletOverlayChannel::_invoke(std::string method,
                                                    codec::EncodableValue argument) {
  try {
    // A channel for the one call: the instance keeps nothing, so it never outlives a binding.
    toolkit::MethodChannel channel(toolkit::EngineBinding::instance().messenger(), kChannelName);
    toolkit::Future<codec::EncodableValue> reply =
        channel.invokeMethod(method, std::move(argument));
    co_await reply;
  } catch (...) {
    toolkit::debugLog(
        failureLine("PimletOverlayChannel." + method + " failed: ", std::current_exception()));
  }
}

toolkit::Future<void> PimletOverlayChannel::enableClickThrough() {
  return _invoke("enableClickThrough");
}

toolkit::Future<void> PimletOverlayChannel::setInteractiveRect(toolkit::Rect rect) {
  // The map keeps the order its entries go in, on the wire too.
  return _invoke("setInteractiveRect", codec::EncodableMap{{"left", rect.left},
                                                           {"top", rect.top},
                                                           {"width", rect.width()},
                                                           {"height", rect.height()}});
}

toolkit::Future<void> PimletOverlayChannel::showInactive() {
  return _invoke("showInactive");
}

}  // namespace app
