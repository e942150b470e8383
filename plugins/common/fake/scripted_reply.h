#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "codec/encodable_value.h"
#include "codec/standard_codec.h"

namespace plugins::fake {

// What a test double answers instead of serving a call: an error reply, not implemented, a
// success with a value of the test's choosing (of a shape the protocol does not allow, say), or
// bytes that are no reply at all.
struct ScriptedReply {
  std::vector<std::uint8_t> bytes;

  static ScriptedReply error(std::string code, std::optional<std::string> message,
                             codec::EncodableValue details = {}) {
    return {codec::encodeReply(
        codec::MethodReply::error(std::move(code), std::move(message), std::move(details)))};
  }
  static ScriptedReply failure() { return error("failed", "The test double failed the call"); }
  static ScriptedReply notImplemented() { return {}; }
  static ScriptedReply success(codec::EncodableValue value) {
    return {codec::encodeReply(codec::MethodReply::success(std::move(value)))};
  }
  // A success envelope cut off before its value.
  static ScriptedReply undecodable() { return {{0x00}}; }
};

}  // namespace plugins::fake
