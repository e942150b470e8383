/*
 * Implements the app's screen client. Each request invokes a method on the shared channel and
 * hands the reply future to a coroutine, which waits for it and parses the value into a `Display`
 * or an `Offset` with the channel_values helpers. The `what` strings name the method and the part
 * being read, for the helpers' error messages; an example is "Screen.<method> display 2 work-area
 * size".
 */
#include "plugins/screen/client/screen_client.h"

#include <string>
#include <utility>

#include "plugins/screen/screen_protocol.h"
#include "toolkit/binding/engine_binding.h"
#include "toolkit/binding/messenger.h"
#include "toolkit/services/channel_values.h"

namespace plugins::screen {

namespace protocol = plugins::screen::protocol;
namespace values = toolkit::channel_values;
using codec::EncodableMap;
using codec::EncodableValue;
using toolkit::Future;

namespace {

toolkit::Size sizeFrom(const EncodableMap& map, const std::string& what) {
  return {values::number(map, protocol::kWidth, what),
          values::number(map, protocol::kHeight, what)};
}

toolkit::Offset pointFrom(const EncodableMap& map, const std::string& what) {
  return {values::number(map, protocol::kX, what), values::number(map, protocol::kY, what)};
}

// Id and scale factor may be missing or null and are then left unset, with id as an empty string.
// The work-area parts are read only when `optionalMap` finds a map. Size is required.
Display displayFrom(const EncodableValue& value, const std::string& what) {
  const EncodableMap& map = values::map(value, what);
  Display display;
  // An id that is present but not text fails in `values::text`.
  if (const EncodableValue* id = values::find(map, protocol::kId); id != nullptr && !id->isNull()) {
    display.id = values::text(map, protocol::kId, what);
  }
  display.size = sizeFrom(values::map(values::require(map, protocol::kSize, what), what + " size"),
                          what + " size");
  if (const EncodableMap* origin = values::optionalMap(map, protocol::kWorkAreaOrigin, what)) {
    display.workAreaOrigin = pointFrom(*origin, what + " work-area origin");
  }
  if (const EncodableMap* size = values::optionalMap(map, protocol::kWorkAreaSize, what)) {
    display.workAreaSize = sizeFrom(*size, what + " work-area size");
  }
  if (const EncodableValue* scale = values::find(map, protocol::kScaleFactor);
      scale != nullptr && !scale->isNull()) {
    display.scaleFactor = values::number(*scale, what + " scale factor");
  }
  return display;
}

// The future is taken by value, so the coroutine frame owns it across the suspension.
Future<Display> primaryFrom(Future<EncodableValue> reply) {
  const EncodableValue value = co_await reply;
  co_return displayFrom(value, std::string("Screen.") + protocol::kGetPrimaryDisplay);
}

Future<std::vector<Display>> displaysFrom(Future<EncodableValue> reply) {
  const EncodableValue value = co_await reply;
  const std::string what = std::string("Screen.") + protocol::kGetAllDisplays;
  std::vector<Display> displays;
  // Each display's label uses its index, taken before it is appended, so the first one is "display
  // 0".
  for (const EncodableValue& entry : values::list(value, what)) {
    displays.push_back(displayFrom(entry, what + " display " + std::to_string(displays.size())));
  }
  co_return displays;
}

Future<toolkit::Offset> pointFromReply(Future<EncodableValue> reply) {
  const EncodableValue value = co_await reply;
  const std::string what = std::string("Screen.") + protocol::kGetCursorScreenPoint;
  co_return pointFrom(values::map(value, what), what);
}

}  // namespace

ScreenClient::ScreenClient(toolkit::Messenger& messenger)
    : _channel(std::make_shared<toolkit::MethodChannel>(messenger, protocol::kChannel)) {}

// Delegates to the messenger constructor with the binding's messenger.
ScreenClient::ScreenClient(toolkit::EngineBinding& binding) : ScreenClient(binding.messenger()) {}

ScreenClient::~ScreenClient() = default;

// Returns the engine binding's service instance rather than a static object of its own.
ScreenClient& ScreenClient::instance() {
  return toolkit::EngineBinding::instance().service<ScreenClient>();
}

Future<Display> ScreenClient::getPrimaryDisplay() {
  return primaryFrom(_channel->invokeMethod(protocol::kGetPrimaryDisplay));
}

Future<std::vector<Display>> ScreenClient::getAllDisplays() {
  return displaysFrom(_channel->invokeMethod(protocol::kGetAllDisplays));
}

Future<toolkit::Offset> ScreenClient::getCursorScreenPoint() {
  return pointFromReply(_channel->invokeMethod(protocol::kGetCursorScreenPoint));
}

}  // namespace plugins::screen
