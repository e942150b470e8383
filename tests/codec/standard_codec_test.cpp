/*
 * Checks the standard codec's encodings of values, method calls and replies. It round-trips every
 * value type, calls, and success, error and not-implemented replies. It checks map entry order,
 * repeated keys and a large map, reading numbers as reals, and that truncated, extended, nested or
 * mistyped messages give an error rather than a crash. sampleValue supplies one value of each kind
 * for the round-trip and truncation tests.
 */
#include "codec/standard_codec.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <utility>
#include <vector>

namespace codec {
namespace {

EncodableValue sampleValue() {
  EncodableMap rect{
      {"left", 101.0}, {"top", 153.0}, {"width", std::int32_t{98}}, {"height", std::int64_t{147}}};
  // A list covering null, both booleans, both integer widths including the lowest 64-bit value, a
  // real, non-ASCII text, each typed list, a map of mixed number widths and a 300-character text.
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
  // An error reply given no details decodes with a null value.
  EXPECT_TRUE(error.value->value.isNull());

  // A not-implemented reply is the empty message, in both directions.
  EXPECT_TRUE(encodeReply(MethodReply::notImplemented()).empty());
  const auto notImplemented = decodeReply({});
  ASSERT_TRUE(notImplemented.ok());
  EXPECT_EQ(notImplemented.value->kind, MethodReply::Kind::notImplemented);
}

// The value must be a map, because the result of asMap is dereferenced unchecked.
std::vector<EncodableValue> keysOf(const EncodableValue& value) {
  std::vector<EncodableValue> keys;
  for (const auto& [key, item] : *value.asMap()) {
    keys.push_back(key);
  }
  return keys;
}

TEST(StandardCodec, MapsKeepTheOrderOfTheirEntriesThroughARoundTrip) {
  using Entries = std::vector<std::pair<EncodableValue, EncodableValue>>;
  Entries many;
  for (std::int32_t i = 0; i < 300; ++i) {
    // 7919 shares no factor with 300, so the keys are 0 to 299 in scrambled order.
    many.emplace_back((i * 7919) % 300, i);
  }
  const std::vector<Entries> cases = {
      {{"left", 101.0}, {"top", 153.0}, {"width", 98.0}, {"height", 147.0}},
      {{std::int32_t{2}, "b"}, {"a", 1}, {EncodableValue(), true}, {EncodableList{}, 0.5}},
      many,
  };
  for (const Entries& entries : cases) {
    SCOPED_TRACE(entries.size());
    EncodableMap map;
    std::vector<EncodableValue> order;
    for (const auto& [key, item] : entries) {
      map.emplace(key, item);
      order.push_back(key);
    }
    const auto decoded = decodeValue(encodeValue(map));
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    // The decoded keys must come back in the order they were added, not sorted.
    EXPECT_EQ(keysOf(*decoded.value), order);
    EXPECT_EQ(*decoded.value, EncodableValue(map));
    for (const auto& [key, item] : entries) {
      EXPECT_EQ(decoded.value->asMap()->at(key), item);
    }
  }
}

// Unlike EncodableMap's initializer list, where the first value wins, decoding gives the repeated
// key its later value, in the place where the key was first seen.
TEST(StandardCodec, AKeySentTwiceKeepsItsFirstPlaceAndTakesItsLastValue) {
  // {"b": 1, "a": 2, "b": 3}, as another side might send it.
  const Bytes bytes = {13, 3, 7, 1, 'b', 3, 1, 0,   0, 0, 7, 1, 'a',
                       3,  2, 0, 0, 0,   7, 1, 'b', 3, 3, 0, 0, 0};
  const auto decoded = decodeValue(bytes);
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  EXPECT_EQ(keysOf(*decoded.value), (std::vector<EncodableValue>{"b", "a"}));
  EXPECT_EQ(decoded.value->asMap()->at("b"), EncodableValue(3));
  EXPECT_EQ(decoded.value->asMap()->at("a"), EncodableValue(2));
}

TEST(StandardCodec, AHugeMapOfDistinctKeysDecodesWithEveryKeyFound) {
  // About a mebibyte of entries with 32-bit keys in no order, each with a null value.
  constexpr std::int32_t kEntries = 180'000;
  EncodableMap map;
  for (std::int32_t i = 0; i < kEntries; ++i) {
    map.emplace(static_cast<std::int32_t>((std::int64_t{i} * 7919) % kEntries), EncodableValue());
  }
  const Bytes bytes = encodeValue(map);
  EXPECT_GT(bytes.size(), 1'000'000u);
  const auto decoded = decodeValue(bytes);
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  const EncodableMap& back = *decoded.value->asMap();
  ASSERT_EQ(back.size(), static_cast<std::size_t>(kEntries));
  // Spot checks of the smallest and largest keys and of the second key added.
  for (std::int32_t key : {0, 1, 7919, kEntries - 1}) {
    EXPECT_TRUE(back.contains(key)) << key;
  }
  // Order survives decoding too: the keys added first, for i = 0 and 1, are 0 and 7919.
  EXPECT_EQ(back.begin()->first, EncodableValue(std::int32_t{0}));
  EXPECT_EQ(std::next(back.begin())->first, EncodableValue(std::int32_t{7919}));
}

TEST(StandardCodec, NumbersReadAsRealsWhateverTheirWidth) {
  EXPECT_EQ(EncodableValue(std::int32_t{98}).asNumber(), 98.0);
  EXPECT_EQ(EncodableValue(std::int64_t{147}).asNumber(), 147.0);
  EXPECT_EQ(EncodableValue(101.5).asNumber(), 101.5);
  // Only the three numeric kinds convert; text that spells a number and booleans give no value.
  EXPECT_FALSE(EncodableValue("101").asNumber().has_value());
  EXPECT_FALSE(EncodableValue(true).asNumber().has_value());
}

// Every strict prefix of a full call must fail to decode, and so must the call with one extra
// byte, since trailing data is an error too.
TEST(StandardCodec, EveryTruncationOfAMessageIsAnErrorNotACrash) {
  const Bytes bytes = encodeMethodCall(MethodCall{"showInactive", sampleValue()});
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    // Prefix lengths start at 0, so the empty message is covered.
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
    // Each reason is matched as a substring of the error text.
    EXPECT_NE(decoded.error.find(reason), std::string::npos) << decoded.error;
  }
  // A mebibyte of list headers, or of map headers (each map's first key the next map), each
  // of one element: refused for its depth before it can exhaust the stack.
  for (const std::uint8_t tag : {std::uint8_t{12}, std::uint8_t{13}}) {
    // Alternating the tag with 1 makes every header claim one element, and that element is the
    // next header, so the nesting runs about half a mebibyte deep.
    Bytes deep(1 << 20, tag);
    for (std::size_t i = 1; i < deep.size(); i += 2) {
      deep[i] = 1;
    }
    const auto decoded = decodeValue(deep);
    ASSERT_FALSE(decoded.ok());
    EXPECT_NE(decoded.error.find("nested too deeply"), std::string::npos) << decoded.error;
  }
  EXPECT_FALSE(decodeReply({7}).ok()) << "unknown envelope";
  EXPECT_FALSE(decodeMethodCall(encodeValue(EncodableValue(3.0))).ok()) << "a method name is text";
}

}  // namespace
}  // namespace codec
