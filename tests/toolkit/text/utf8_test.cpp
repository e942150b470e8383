/*
 * Tests decodeUtf8 and appendUtf8: well-formed sequences of every length, malformed input read as
 * replacement characters, decoding at an offset outside the text, and encoding values UTF-8 cannot
 * hold.
 */
#include "toolkit/text/utf8.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "toolkit/foundation/errors.h"

namespace toolkit {
namespace {

using Decoded = std::vector<std::pair<char32_t, std::size_t>>;

// Each step advances by the decoded length, so every byte, malformed or not, falls in exactly one
// entry.
Decoded decodeAll(std::string_view text) {
  Decoded result;
  for (std::size_t offset = 0; offset < text.size();) {
    const auto codePoint = decodeUtf8(text, offset);
    result.emplace_back(codePoint.value, codePoint.length);
    offset += codePoint.length;
  }
  return result;
}

constexpr char32_t kFffd = kReplacementCharacter;

TEST(Utf8, DecodesEveryLengthOfWellFormedSequence) {
  EXPECT_EQ(decodeAll("A\u00E9\u20AC\U0001F600"),
            (Decoded{{U'A', 1}, {0xE9, 2}, {0x20AC, 3}, {0x1F600, 4}}));
  // The largest code point of each encoded length.
  EXPECT_EQ(decodeAll("\x7F\u07FF\uFFFF\U0010FFFF"),
            (Decoded{{0x7F, 1}, {0x7FF, 2}, {0xFFFF, 3}, {0x10FFFF, 4}}));
}

TEST(Utf8, MalformedSequencesReadAsReplacementCharactersOfTheirMaximalSubpart) {
  // A replacement covers the longest prefix that could still have begun a valid sequence: F0 9F
  // followed by C3 gives one replacement of length 2, then é.
  const std::pair<std::string_view, Decoded> cases[] = {
      {"\x80", {{kFffd, 1}}},                                  // lone continuation byte
      {"\xFF\xFE", {{kFffd, 1}, {kFffd, 1}}},                  // never a lead byte
      {"\xC0\x80", {{kFffd, 1}, {kFffd, 1}}},                  // overlong NUL
      {"\xE0\x80\xAF", {{kFffd, 1}, {kFffd, 1}, {kFffd, 1}}},  // overlong three-byte form
      {"\xED\xA0\x80", {{kFffd, 1}, {kFffd, 1}, {kFffd, 1}}},  // encoded surrogate
      {"\xF4\x90\x80\x80", {{kFffd, 1}, {kFffd, 1}, {kFffd, 1}, {kFffd, 1}}},  // past U+10FFFF
      {"\xF5\x80", {{kFffd, 1}, {kFffd, 1}}},
      {"\xC3", {{kFffd, 1}}},  // cut off by the end
      {"\xE2\x82", {{kFffd, 2}}},
      {"\xF0\x9F\x98", {{kFffd, 3}}},
      {"\xE2\x82"
       "A",
       {{kFffd, 2}, {U'A', 1}}},  // cut off by another character
      {"\xF0\x9F\xC3\xA9", {{kFffd, 2}, {0xE9, 2}}},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(decodeAll(text), expected) << testing::PrintToString(std::string(text));
  }
}

TEST(Utf8, DecodingOutsideTheTextIsARangeError) {
  // An offset equal to the length is outside, including 0 for empty text.
  EXPECT_THROW(decodeUtf8("abc", 3), RangeError);
  EXPECT_THROW(decodeUtf8("", 0), RangeError);
}

TEST(Utf8, EncodesCodePointsAndReplacesThoseUtf8CannotHold) {
  std::string text;
  for (const char32_t codePoint : {U'A', U'\u00E9', U'\u20AC', U'\U0001F600', U'\U0010FFFF'}) {
    appendUtf8(text, codePoint);
  }
  EXPECT_EQ(text, "A\u00E9\u20AC\U0001F600\U0010FFFF");

  std::string replaced;
  // A surrogate and a value past U+10FFFF are each written as U+FFFD.
  appendUtf8(replaced, 0xD800);
  appendUtf8(replaced, 0x110000);
  EXPECT_EQ(replaced, "\uFFFD\uFFFD");
}

}  // namespace
}  // namespace toolkit
