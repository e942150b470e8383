#pragma once

#include <optional>
#include <string>

#include "codec/encodable_value.h"
#include "toolkit/foundation/errors.h"

namespace toolkit {

// The other side of a method channel answered a call with an error: its code, its message (the
// code stands in when it sent none) and its details.
class MethodCallError : public PlatformError {
 public:
  MethodCallError(std::string code, std::optional<std::string> message,
                  codec::EncodableValue details)
      : PlatformError(code, message.value_or(code)),
        _hasMessage(message.has_value()),
        _details(std::move(details)) {}

  bool hasMessage() const { return _hasMessage; }
  const codec::EncodableValue& details() const { return _details; }

 private:
  bool _hasMessage;
  codec::EncodableValue _details;
};

}  // namespace toolkit
