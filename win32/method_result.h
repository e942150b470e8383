#pragma once

#include <string>

#include "codec/encodable_value.h"
#include "codec/standard_codec.h"
#include "engine/engine.h"

namespace win32 {

// The reply to one method call, answered exactly once: a second answer is ignored, and a call
// left unanswered is answered "not implemented" when its result goes, so the caller never waits
// for nothing.
class MethodResult {
 public:
  MethodResult(PimletMessenger* messenger, PimletMessageResponse* response)
      : _messenger(messenger), _response(response) {}
  ~MethodResult();
  MethodResult(const MethodResult&) = delete;
  MethodResult& operator=(const MethodResult&) = delete;

  void success(const codec::EncodableValue& value = {});
  void error(const std::string& code, const std::string& message,
             const codec::EncodableValue& details = {});
  void notImplemented() noexcept;
  void reply(const codec::MethodReply& reply);
  bool answered() const { return _response == nullptr; }

 private:
  void send(const codec::Bytes& bytes) noexcept;

  PimletMessenger* _messenger;
  PimletMessageResponse* _response;
};

}  // namespace win32
