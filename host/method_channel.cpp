/*
 * Registers a static callback under the channel name with this object as user data, then decodes
 * each message as a method call and hands it to the stored handler. A MethodResult made per
 * message answers it; bytes that do not decode get a malformed_call error carrying the decoder's
 * reason.
 */
#include "host/method_channel.h"

#include <utility>

namespace host {

MethodChannel::MethodChannel(PimletMessenger* messenger, std::string name)
    : messenger(messenger), name(std::move(name)) {}

MethodChannel::~MethodChannel() {
  Close();
}

void MethodChannel::SetMethodCallHandler(Handler new_handler) {
  if (messenger == nullptr) {
    return;
  }
  handler = std::move(new_handler);
  // An empty handler unregisters the channel instead of registering a callback that has nothing to
  // call.
  PimletMessengerSetCallback(messenger, name.c_str(), handler ? &MethodChannel::OnMessage : nullptr,
                             handler ? this : nullptr);
}

void MethodChannel::Close() {
  if (messenger == nullptr) {
    return;
  }
  if (handler) {
    PimletMessengerSetCallback(messenger, name.c_str(), nullptr, nullptr);
  }
  handler = nullptr;
  messenger = nullptr;
}

void MethodChannel::OnMessage(void* user_data, const char* /*channel*/, const uint8_t* data,
                              size_t size, PimletMessageResponse* response) noexcept {
  auto* self = static_cast<MethodChannel*>(user_data);
  MethodResult result(self->messenger, response);
  const codec::Decoded<codec::MethodCall> call =
      codec::decodeMethodCall(codec::Bytes(data, data + size));
  if (!call.ok()) {
    result.Error("malformed_call", call.error);
    return;
  }
  // Without a handler the result goes unanswered here, and its destructor then answers not
  // implemented.
  if (self->handler) {
    self->handler(*call.value, result);
  }
}

}  // namespace host
