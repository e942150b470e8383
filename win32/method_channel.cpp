/*
 * Connects a named channel of the engine's messenger to a C++ handler. The constructor registers
 * onMessage with `this` as user data and close unregisters it, so the channel must stay at its
 * address while registered. Each message gets a MethodResult on the stack, whose destructor
 * answers whatever the handler left unanswered. serve decodes first, then hands the call to the
 * handler. Decode failures and escaping exceptions become error replies through answerFailure.
 */
#include "win32/method_channel.h"

#include <exception>
#include <new>
#include <optional>
#include <utility>

#include "win32/debug_console.h"

namespace win32 {

namespace {

std::string_view failureText(const std::exception& failure) {
  if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) {
    return "out of memory";
  }
  return failure.what();
}

}  // namespace

MethodChannel::MethodChannel(PimletMessenger* messenger, std::string name,
                             std::string undecodableCode)
    : _messenger(messenger), _name(std::move(name)), _undecodableCode(std::move(undecodableCode)) {
  if (_messenger != nullptr) {
    PimletMessengerSetCallback(_messenger, _name.c_str(), &MethodChannel::onMessage, this);
  }
}

MethodChannel::~MethodChannel() {
  close();
}

void MethodChannel::close() noexcept {
  if (_messenger == nullptr) {
    return;
  }
  PimletMessengerSetCallback(_messenger, _name.c_str(), nullptr, nullptr);
  _messenger = nullptr;
}

void MethodChannel::sendEvent(const std::string& method, codec::EncodableValue arguments) {
  if (_messenger == nullptr) {
    return;
  }
  const codec::Bytes message = codec::encodeMethodCall({method, std::move(arguments)});
  PimletMessengerSend(_messenger, _name.c_str(), message.data(), message.size(), nullptr, nullptr);
}

void MethodChannel::onMessage(void* userData, const char*, const uint8_t* data, size_t size,
                              PimletMessageResponse* response) noexcept {
  const auto* self = static_cast<const MethodChannel*>(userData);
  // The result lives only for this callback; when it goes out of scope, an unanswered call gets
  // the empty reply.
  MethodResult result(self->_messenger, response);
  self->serve(data, size, result);
}

void MethodChannel::serve(const uint8_t* data, size_t size, MethodResult& result) const noexcept {
  std::optional<codec::MethodCall> call;
  try {
    codec::Decoded<codec::MethodCall> decoded =
        codec::decodeMethodCall(codec::Bytes(data, data + size));
    if (!decoded.ok()) {
      answerFailure(result, _undecodableCode, {"Undecodable call: ", decoded.error});
      return;
    }
    // `call` is filled only on this path, so the later dereferences run only after a successful
    // decode.
    call = std::move(decoded.value);
  } catch (const std::exception& failure) {
    answerFailure(result, _undecodableCode, {"Undecodable call: ", failureText(failure)});
    return;
  } catch (...) {
    answerFailure(result, _undecodableCode, {"Undecodable call: unknown failure"});
    return;
  }
  if (!_handler) {
    return;  // answered "not implemented" as the result goes
  }
  try {
    _handler(*call, result);
  } catch (const std::exception& failure) {
    // A handler that answered before throwing keeps its answer, because the result ignores this
    // second one.
    answerFailure(result, kHandlerFailedCode, {call->method, ": ", failureText(failure)});
  } catch (...) {
    answerFailure(result, kHandlerFailedCode, {call->method, ": unknown failure"});
  }
}

void MethodChannel::answerFailure(MethodResult& result, std::string_view code,
                                  std::initializer_list<std::string_view> message) const noexcept {
  try {
    std::string text;
    for (std::string_view piece : message) {
      text += piece;
    }
    result.error(std::string(code), text);
  } catch (...) {
    // The pieces are views needing no allocation, so the joining happens inside writeDebugLine's
    // own guard.
    writeDebugLine({"MethodChannel ", _name, ": out of memory; a call gets the empty reply"});
  }
}

}  // namespace win32
