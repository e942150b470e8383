#pragma once

#include <string>

#include "codec/encodable_value.h"
#include "codec/standard_codec.h"
#include "engine/engine.h"

namespace host {

// The reply to one method call, answered exactly once. One left unanswered is answered "not
// implemented" when it goes, so the caller never waits for nothing.
class MethodResult {
 public:
  MethodResult(PimletMessenger* messenger, PimletMessageResponse* response);
  ~MethodResult();
  MethodResult(const MethodResult&) = delete;
  MethodResult& operator=(const MethodResult&) = delete;

  void Success(const codec::EncodableValue& value = {});
  void Error(const std::string& code, const std::string& message,
             const codec::EncodableValue& details = {});
  void NotImplemented();
  bool Answered() const { return response == nullptr; }

 private:
  void Send(const codec::Bytes& bytes);

  PimletMessenger* messenger;
  PimletMessageResponse* response;
};

}  // namespace host
