/*
 * Binds a method channel to the engine's messenger through a C callback that receives this object
 * as user data. Each message is decoded and passed to the handler, and the reply is encoded and
 * sent back from inside the callback. The destructor clears the callback, so that no message
 * reaches a destroyed object.
 */
#include "plugins/common/windows/native_method_channel.h"

namespace plugins {

NativeMethodChannel::NativeMethodChannel(PimletMessenger* messenger, std::string name,
                                         std::string undecodableCode)
    : _messenger(messenger), _name(std::move(name)), _undecodableCode(std::move(undecodableCode)) {
  PimletMessengerSetCallback(_messenger, _name.c_str(), &NativeMethodChannel::onMessage, this);
}

NativeMethodChannel::~NativeMethodChannel() {
  PimletMessengerSetCallback(_messenger, _name.c_str(), nullptr, nullptr);
}

void NativeMethodChannel::sendEvent(const std::string& method, codec::EncodableValue arguments) {
  const codec::Bytes message = codec::encodeMethodCall({method, std::move(arguments)});
  // A null reply callback: the app's answer to the event is not collected.
  PimletMessengerSend(_messenger, _name.c_str(), message.data(), message.size(), nullptr, nullptr);
}

// With no handler set, every call gets not implemented. Only `std::exception` is turned into a
// "failed" error.
codec::MethodReply NativeMethodChannel::answer(const codec::Bytes& message) const {
  const codec::Decoded<codec::MethodCall> call = codec::decodeMethodCall(message);
  if (!call.ok()) {
    return codec::MethodReply::error(_undecodableCode, "Undecodable call: " + call.error);
  }
  if (!_handler) {
    return codec::MethodReply::notImplemented();
  }
  try {
    return _handler(*call.value);
  } catch (const std::exception& error) {
    return codec::MethodReply::error("failed", call.value->method + ": " + error.what());
  }
}

// `noexcept` because it is called from C. Any exception while building or encoding the reply
// leaves `reply` empty, so a response is still sent for every message.
void NativeMethodChannel::onMessage(void* userData, const char*, const uint8_t* data, size_t size,
                                    PimletMessageResponse* response) noexcept {
  auto* self = static_cast<NativeMethodChannel*>(userData);
  codec::Bytes reply;
  try {
    reply = codec::encodeReply(self->answer(codec::Bytes(data, data + size)));
  } catch (...) {
    reply.clear();  // out of memory: the empty reply
  }
  PimletMessengerSendResponse(self->_messenger, response, reply.data(), reply.size());
}

}  // namespace plugins
