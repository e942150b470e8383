/*
 * Sends at most one reply per call. Every path ends in send, which takes the response out of
 * `_response` first, so the first answer wins and later ones, the destructor's included, do
 * nothing.
 */
#include "win32/method_result.h"

#include <utility>

namespace win32 {

MethodResult::~MethodResult() {
  notImplemented();
}

void MethodResult::success(const codec::EncodableValue& value) {
  reply(codec::MethodReply::success(value));
}

void MethodResult::error(const std::string& code, const std::string& message,
                         const codec::EncodableValue& details) {
  reply(codec::MethodReply::error(code, message, details));
}

void MethodResult::notImplemented() noexcept {
  // The empty reply: nothing to encode, so it can always be sent.
  send({});
}

void MethodResult::reply(const codec::MethodReply& reply) {
  if (answered()) {
    return;
  }
  // If encodeReply throws, the response is still pending, so the destructor sends the empty reply.
  send(codec::encodeReply(reply));
}

void MethodResult::send(const codec::Bytes& bytes) noexcept {
  PimletMessageResponse* const pending = std::exchange(_response, nullptr);
  if (pending == nullptr) {
    return;
  }
  PimletMessengerSendResponse(_messenger, pending, bytes.data(), bytes.size());
}

}  // namespace win32
