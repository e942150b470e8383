// What decoding hostile messages allocates, measured by the codec tests' own operator new.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "codec/standard_codec.h"
#include "tests/support/allocation/allocation_meter.h"

namespace codec {
namespace {

void appendSize(Bytes& bytes, std::uint32_t size) {
  bytes.push_back(255);
  for (int shift = 0; shift < 32; shift += 8) {
    bytes.push_back(static_cast<std::uint8_t>(size >> shift));
  }
}

// `levels` nested list or map headers, each claiming as many elements as the bytes after it
// could hold; then no value at all, but an unknown type tag and zeros up to `size` bytes.
Bytes nestedHeaders(std::uint8_t tag, int levels, std::size_t size) {
  const std::size_t elementBytes = tag == 13 ? 2 : 1;
  Bytes bytes;
  for (int level = 0; level < levels; ++level) {
    bytes.push_back(tag);
    const std::size_t after = size - bytes.size() - 5;
    appendSize(bytes, static_cast<std::uint32_t>(after / elementBytes));
  }
  bytes.push_back(42);
  bytes.resize(size, 0);
  return bytes;
}

TEST(StandardCodecAllocation, NestedHeadersReserveNoMoreThanTheMessageCanHold) {
  struct Case {
    const char* name;
    Bytes message;
  };
  const Case cases[] = {
      {"lists, 64 KiB", nestedHeaders(12, 60, 64 << 10)},
      {"maps, 64 KiB", nestedHeaders(13, 60, 64 << 10)},
      {"lists, 1 MiB", nestedHeaders(12, 60, 1 << 20)},
      {"maps, 1 MiB", nestedHeaders(13, 60, 1 << 20)},
      {"lists past the depth limit, 64 KiB", nestedHeaders(12, 200, 64 << 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t peak = 0;
    {
      testsupport::AllocationMeter meter;
      const auto decoded = decodeValue(c.message);
      EXPECT_FALSE(decoded.ok());
      peak = meter.peakBytes();
    }
    // No more than a list of one null per byte of the message would take, and the error's text.
    EXPECT_LE(peak, sizeof(EncodableValue) * c.message.size() + 1024);
  }
}

TEST(StandardCodecAllocation, AMessageTooLargeForTheMemoryIsADecodingError) {
  // Byte lists of 64 KiB: as a value, as a call's argument, as a reply's and an error's details.
  const EncodableValue large(std::vector<std::uint8_t>(64 << 10, 7));
  struct Case {
    const char* name;
    std::function<std::string()> decodeFailure;
  };
  const Bytes value = encodeValue(large);
  const Bytes call = encodeMethodCall({"showInactive", large});
  const Bytes reply = encodeReply(MethodReply::success(large));
  const Bytes error = encodeReply(MethodReply::error("bad_args", "too large", large));
  const Case cases[] = {
      {"value", [&] { return decodeValue(value).error; }},
      {"call", [&] { return decodeMethodCall(call).error; }},
      {"reply", [&] { return decodeReply(reply).error; }},
      {"error reply", [&] { return decodeReply(error).error; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    {
      testsupport::AllocationMeter meter;
      meter.refuseRequestsAbove(32 << 10);
      EXPECT_NO_THROW(why = c.decodeFailure());
    }
    EXPECT_EQ(why, "message too large to decode");
  }
}

}  // namespace
}  // namespace codec
