#include "host/method_channel.h"

#include <utility>

namespace host {

MethodChannel::MethodChannel(PimletMessenger* messenger, std::string name)
    : _messenger(messenger), _name(std::move(name)) {}

MethodChannel::~MethodChannel() {
  Close();
}

void MethodChannel::SetMethodCallHandler(Handler new_handler) {
  if (_messenger == nullptr) {
    return;
  }
  _handler = std::move(new_handler);
  PimletMessengerSetCallback(_messenger, _name.c_str(),
                             _handler ? &MethodChannel::OnMessage : nullptr,
                             _handler ? this : nullptr);
}

void MethodChannel::Close() {
  if (_messenger == nullptr) {
    return;
  }
  if (_handler) {
    PimletMessengerSetCallback(_messenger, _name.c_str(), nullptr, nullptr);
  }
  _handler = nullptr;
  _messenger = nullptr;
}

void MethodChannel::OnMessage(void* user_data, const char* /*channel*/, const uint8_t* data,
                              size_t size, PimletMessageResponse* response) noexcept {
  auto* self = static_cast<MethodChannel*>(user_data);
  MethodResult result(self->_messenger, response);
  const codec::Decoded<codec::MethodCall> call =
      codec::decodeMethodCall(codec::Bytes(data, data + size));
  if (!call.ok()) {
    result.Error("malformed_call", call.error);
    return;
  }
  if (self->_handler) {
    self->_handler(*call.value, result);
  }
}

}  // namespace host
