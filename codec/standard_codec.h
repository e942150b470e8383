#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "codec/encodable_value.h"

namespace codec {

using Bytes = std::vector<std::uint8_t>;

// A decoded value or why the bytes were not a value. The decoder meets bytes from the other
// side of a channel: malformed input is an error, never a crash or a read past the end, and so is
// a message too large for the memory at hand; decoding does not throw. Maps keep the order of
// their entries on the wire; a key sent twice keeps its first place and takes its last value.
template <typename T>
struct Decoded {
  std::optional<T> value;
  std::string error;

  bool ok() const { return value.has_value(); }
  static Decoded failure(std::string why) { return Decoded{std::nullopt, std::move(why)}; }
};

Bytes encodeValue(const EncodableValue& value);
Decoded<EncodableValue> decodeValue(const Bytes& bytes);

struct MethodCall {
  std::string method;
  EncodableValue arguments;
};

// A reply: success with a value, an error with a code, a message and details, or not
// implemented (which travels as an empty message).
struct MethodReply {
  enum class Kind { success, error, notImplemented };
  Kind kind = Kind::notImplemented;
  EncodableValue value;  // the result, or the error's details
  std::string errorCode;
  std::optional<std::string> errorMessage;

  static MethodReply success(EncodableValue result = {}) {
    return MethodReply{Kind::success, std::move(result), {}, {}};
  }
  static MethodReply error(std::string code, std::optional<std::string> message,
                           EncodableValue details = {}) {
    return MethodReply{Kind::error, std::move(details), std::move(code), std::move(message)};
  }
  static MethodReply notImplemented() { return MethodReply{}; }
};

Bytes encodeMethodCall(const MethodCall& call);
Decoded<MethodCall> decodeMethodCall(const Bytes& bytes);
Bytes encodeReply(const MethodReply& reply);
Decoded<MethodReply> decodeReply(const Bytes& bytes);

}  // namespace codec
