/*
 * Encodes success, error and not-implemented replies with the standard codec and sends them
 * through the messenger on the stored response. Send takes the response out before sending, so
 * only the first answer goes out and any later one is dropped.
 */
#include "host/method_result.h"

#include <utility>

#include "codec/standard_codec.h"

namespace host {

MethodResult::MethodResult(PimletMessenger* messenger, PimletMessageResponse* response)
    : messenger(messenger), response(response) {}

// Reaching here unanswered means no reply went out, so the caller is sent not implemented.
MethodResult::~MethodResult() {
  if (!Answered()) {
    NotImplemented();
  }
}

void MethodResult::Success(const codec::EncodableValue& value) {
  Send(codec::encodeReply(codec::MethodReply::success(value)));
}

void MethodResult::Error(const std::string& code, const std::string& message,
                         const codec::EncodableValue& details) {
  Send(codec::encodeReply(codec::MethodReply::error(code, message, details)));
}

void MethodResult::NotImplemented() {
  Send(codec::encodeReply(codec::MethodReply::notImplemented()));
}

void MethodResult::Send(const codec::Bytes& bytes) {
  PimletMessageResponse* const pending = std::exchange(response, nullptr);
  if (pending == nullptr) {
    return;
  }
  PimletMessengerSendResponse(messenger, pending, bytes.data(), bytes.size());
}

}  // namespace host
