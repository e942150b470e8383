/*
 * Tests the preferences file codec. encodePreferencesFile turns PreferenceEntries into JSON text,
 * and decodePreferencesFile reads bytes back into DecodedPreferences, where `entries` is set on
 * success and `error` explains a refusal. isStorableText decides whether a string is valid UTF-8.
 * Round-trip, filtering, refusal and deep-nesting cases fix which JSON values become entries and
 * which inputs are refused.
 */
#include "toolkit/services/preferences_file.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace toolkit {
namespace {

// Hands the string's bytes to the decoder as a span without copying.
DecodedPreferences decodeText(const std::string& text) {
  return decodePreferencesFile(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

TEST(PreferencesFile, EachValueReadsBackAsTheTypeItWasWrittenAs) {
  // Values at the edges: quotes, a backslash and non-ASCII text, a whole-valued real, the largest
  // and the smallest-magnitude subnormal double, and both int64 limits.
  const PreferenceEntries entries = {
      {"pimlet.text", std::string("Zoë \"the\" \\ 日本")},
      {"pimlet.integer", std::int64_t{-7}},
      {"pimlet.whole_real", 300.0},
      {"pimlet.huge_real", 1e308},
      {"pimlet.tiny_real", -4.9e-324},
      {"pimlet.big_integer", std::numeric_limits<std::int64_t>::max()},
      {"pimlet.small_integer", std::numeric_limits<std::int64_t>::min()},
  };
  const std::string text = encodePreferencesFile(entries);
  // A whole real is written with ".0" so that it decodes as a real rather than as an integer.
  EXPECT_NE(text.find("\"pimlet.whole_real\": 300.0"), std::string::npos) << text;
  EXPECT_NE(text.find("\"pimlet.integer\": -7"), std::string::npos) << text;
  EXPECT_EQ(text.back(), '\n');
  const DecodedPreferences decoded = decodeText(text);
  ASSERT_TRUE(decoded.entries.has_value()) << decoded.error;
  // Equality of the variants also checks that each value kept its type through the round trip.
  EXPECT_EQ(*decoded.entries, entries);
}

TEST(PreferencesFile, MembersOfOtherKindsAreNoEntries) {
  // Only strings, int64 integers and reals become entries. Null, booleans, arrays, objects and
  // 18446744073709551615, which is beyond int64, are dropped, a duplicate key keeps its last
  // value, and a key without the prefix is kept too.
  const DecodedPreferences decoded = decodeText(R"({
    "pimlet.kept": "yes", "pimlet.null": null, "pimlet.flag": true, "pimlet.list": [1, 2],
    "pimlet.object": {"a": 1}, "pimlet.beyond_64_bits": 18446744073709551615,
    "pimlet.unsigned": 18446744073709551, "pimlet.duplicate": 1, "pimlet.duplicate": 2.5,
    "other": 3
  })");
  ASSERT_TRUE(decoded.entries.has_value()) << decoded.error;
  const PreferenceEntries expected = {
      {"pimlet.kept", std::string("yes")},
      {"pimlet.unsigned", std::int64_t{18446744073709551}},
      {"pimlet.duplicate", 2.5},
      {"other", std::int64_t{3}},
  };
  EXPECT_EQ(*decoded.entries, expected);
}

TEST(PreferencesFile, BytesThatAreNoPreferencesFileGiveAnError) {
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"", "it is not JSON"},
      {"not json at all", "it is not JSON"},
      {R"({"pimlet.companion_window_x": 12.5, "pimlet.comp)", "it is not JSON"},
      {"{\"pimlet.name\": \"\xff\xfe\"}", "it is not JSON"},
      {R"({"a": 1} trailing)", "it is not JSON"},
      {R"({"pimlet.companion_window_x": 1e400})", "it is not JSON"},  // a real beyond 64 bits
      {"[1, 2, 3]", "it holds JSON array rather than an object"},
      {"\"text\"", "it holds JSON string rather than an object"},
      {"null", "it holds JSON null rather than an object"},
      {"42", "it holds JSON number rather than an object"},
      {std::string(kMaxPreferencesFileSize + 1, ' '), "it is larger than 1048576 bytes"},
  };
  for (const auto& c : cases) {
    const DecodedPreferences decoded = decodeText(c.text);
    EXPECT_FALSE(decoded.entries.has_value()) << c.text.substr(0, 40);
    EXPECT_EQ(decoded.error.substr(0, c.error.size()), c.error) << decoded.error;
  }
}

TEST(PreferencesFile, DeeplyNestedJsonIsReadWithoutExhaustingTheStack) {
  // 200000 nested brackets under one key: reading them must not exhaust the stack, and the array
  // member is dropped while the later member survives.
  const std::string nested = "{\"pimlet.a\": " + std::string(200000, '[') +
                             std::string(200000, ']') + ", \"pimlet.b\": 1}";
  const DecodedPreferences decoded = decodeText(nested);
  ASSERT_TRUE(decoded.entries.has_value()) << decoded.error;
  EXPECT_EQ(*decoded.entries, (PreferenceEntries{{"pimlet.b", std::int64_t{1}}}));
}

TEST(PreferencesFile, OnlyValidUtf8IsStorable) {
  EXPECT_TRUE(isStorableText(""));
  // The last four bytes form a single four-byte sequence, which is valid.
  EXPECT_TRUE(isStorableText("Zoë 日本 \xF0\x9F\x90\xB8"));
  EXPECT_FALSE(isStorableText("\xff"));
  // A lead byte with its continuation byte missing.
  EXPECT_FALSE(isStorableText("\xC3"));
  EXPECT_FALSE(isStorableText("\xED\xA0\x80"));  // a surrogate
}

}  // namespace
}  // namespace toolkit
