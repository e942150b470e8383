/*
 * Checks the conversions between UTF-8 and UTF-16 text in both directions. Valid text must come
 * back unchanged in each direction, and invalid input must give no value at all.
 */
#include "win32/wide_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace win32 {
namespace {

// One text spelled in both encodings, with a name for failure messages.
struct TextCase {
  const char* name;
  std::string utf8;
  std::wstring utf16;
};

// Each case must convert both ways; the inner-zero case is built with explicit lengths so the zero
// stays inside the string and is converted like any other character.
TEST(WideTextTest, ValidTextConvertsBothWays) {
  const TextCase cases[] = {
      {"empty", "", L""},
      {"plain", "Pimlet", L"Pimlet"},
      {"two-byte letters", "zweite \xC3\xA9", L"zweite \u00E9"},
      {"beyond the basic plane", "\xF0\x9F\x98\x80", L"\xD83D\xDE00"},
      {"an inner zero", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(wideFromUtf8(c.utf8), std::optional<std::wstring>(c.utf16)) << c.name;
    EXPECT_EQ(utf8FromWide(c.utf16), std::optional<std::string>(c.utf8)) << c.name;
  }
}

// Each of these inputs is expected to give no value, rather than a part of the text or text with
// replacement characters.
TEST(WideTextTest, InvalidTextConvertsToNothingRatherThanToAPartOrASubstitute) {
  const std::string notUtf8[] = {"\xFF", "ok\xC3", "\xC0\xAF", "\xED\xA0\x80", "a\x80z"};
  for (const std::string& text : notUtf8) {
    EXPECT_EQ(wideFromUtf8(text), std::nullopt) << testing::PrintToString(text);
  }
  const std::wstring notUtf16[] = {L"\xD83D", L"a\xDE00", L"\xDE00\xD83D", L"ok\xD800z"};
  for (const std::wstring& text : notUtf16) {
    EXPECT_EQ(utf8FromWide(text), std::nullopt) << text.size() << " units";
  }
}

}  // namespace
}  // namespace win32
