#include "codec/standard_codec.h"

#include <gtest/gtest.h>

#include <limits>

namespace codec {
namespace {

EncodableValue sampleValue() {
  EncodableMap rect{
      {"left", 101.0}, {"top", 153.0}, {"width", std::int32_t{98}}, {"height", std::int64_t{147}}};
  return EncodableList{EncodableValue(),
                       true,
                       false,
                       std::int32_t{-7},
                       std::int64_t{std::numeric_limits<std::int64_t>::min()},
                       0.5,
                       "Pimlet ✨",
                       std::vector<std::uint8_t>{1, 2, 255},
                       std::vector<std::int32_t>{-1, 2},
                       std::vector<std::int64_t>{1LL << 40},
                       std::vector<double>{1.5, -0.0},
                       EncodableValue(rect),
                       std::string(300, 'x')};
}

TEST(StandardCodec, EveryValueTypeRoundTrips) {
  const EncodableValue value = sampleValue();
  const auto decoded = decodeValue(encodeValue(value));
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  EXPECT_EQ(*decoded.value, value);
}

TEST(StandardCodec, MethodCallsAndRepliesRoundTrip) {
  const MethodCall call{"setInteractiveRect", sampleValue()};
  const auto decodedCall = decodeMethodCall(encodeMethodCall(call));
  ASSERT_TRUE(decodedCall.ok()) << decodedCall.error;
  EXPECT_EQ(decodedCall.value->method, "setInteractiveRect");
  EXPECT_EQ(decodedCall.value->arguments, call.arguments);

  const auto success = decodeReply(encodeReply(MethodReply::success(2.5)));
  ASSERT_TRUE(success.ok());
  EXPECT_EQ(success.value->kind, MethodReply::Kind::success);
  EXPECT_EQ(success.value->value, EncodableValue(2.5));

  const auto error =
      decodeReply(encodeReply(MethodReply::error("bad_args", "setInteractiveRect requires a map")));
  ASSERT_TRUE(error.ok());
  EXPECT_EQ(error.value->kind, MethodReply::Kind::error);
  EXPECT_EQ(error.value->errorCode, "bad_args");
  EXPECT_EQ(error.value->errorMessage, "setInteractiveRect requires a map");
  EXPECT_TRUE(error.value->value.isNull());

  EXPECT_TRUE(encodeReply(MethodReply::notImplemented()).empty());
  const auto notImplemented = decodeReply({});
  ASSERT_TRUE(notImplemented.ok());
  EXPECT_EQ(notImplemented.value->kind, MethodReply::Kind::notImplemented);
}

TEST(StandardCodec, NumbersReadAsRealsWhateverTheirWidth) {
  EXPECT_EQ(EncodableValue(std::int32_t{98}).asNumber(), 98.0);
  EXPECT_EQ(EncodableValue(std::int64_t{147}).asNumber(), 147.0);
  EXPECT_EQ(EncodableValue(101.5).asNumber(), 101.5);
  EXPECT_FALSE(EncodableValue("101").asNumber().has_value());
  EXPECT_FALSE(EncodableValue(true).asNumber().has_value());
}

TEST(StandardCodec, EveryTruncationOfAMessageIsAnErrorNotACrash) {
  const Bytes bytes = encodeMethodCall(MethodCall{"showInactive", sampleValue()});
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    const Bytes truncated(bytes.begin(), bytes.begin() + static_cast<long>(length));
    EXPECT_FALSE(decodeMethodCall(truncated).ok()) << length;
  }
  Bytes longer = bytes;
  longer.push_back(0);
  EXPECT_FALSE(decodeMethodCall(longer).ok());
}

TEST(StandardCodec, HostileInputIsRefusedWithAReason) {
  const std::pair<Bytes, const char*> cases[] = {
      {{42}, "unknown type tag"},
      {{8, 255, 0xFF, 0xFF, 0xFF, 0x7F}, "ends too early"},   // a huge byte list
      {{12, 255, 0xFF, 0xFF, 0xFF, 0xFF}, "ends too early"},  // a huge list
      {{13, 200}, "ends too early"},
      {{7, 5, 'a'}, "ends too early"},
  };
  for (const auto& [bytes, reason] : cases) {
    const auto decoded = decodeValue(bytes);
    ASSERT_FALSE(decoded.ok());
    EXPECT_NE(decoded.error.find(reason), std::string::npos) << decoded.error;
  }
  Bytes deep(200, 12);  // lists nested 200 deep, each of one item
  for (std::size_t i = 1; i < deep.size(); i += 2) {
    deep[i] = 1;
  }
  deep.push_back(0);
  EXPECT_FALSE(decodeValue(deep).ok());
  EXPECT_FALSE(decodeReply({7}).ok()) << "unknown envelope";
  EXPECT_FALSE(decodeMethodCall(encodeValue(EncodableValue(3.0))).ok()) << "a method name is text";
}

}  // namespace
}  // namespace codec
