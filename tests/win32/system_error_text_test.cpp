/*
 * Checks the two ways system error codes are turned into text: systemErrorText gives words fit for
 * a single line, and systemMessage gives the system's text with its final full stop. It also
 * covers inserts, which are wide strings put in place of "%1" and come back as UTF-8.
 */
#include "win32/system_error_text.h"

#include <gtest/gtest.h>

#include <string>

namespace win32 {
namespace {

// True when part occurs anywhere in text.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The line form has no line breaks and does not end in a full stop or a space, and it is exactly
// the full message with its final full stop removed.
TEST(SystemErrorTextTest, TheWordsForALineHaveNoLineBreakAndNoFinalFullStop) {
  const std::string words = systemErrorText(ERROR_FILE_NOT_FOUND);
  ASSERT_FALSE(words.empty());
  EXPECT_FALSE(Contains(words, "\n")) << words;
  EXPECT_FALSE(Contains(words, "\r")) << words;
  EXPECT_NE(words.back(), '.') << words;
  EXPECT_NE(words.back(), ' ') << words;
  EXPECT_EQ(systemMessage(ERROR_FILE_NOT_FOUND), words + ".")
      << "the text as it is keeps its full stop";
}

// A code with no system text gets "error " plus its decimal value from systemErrorText, and an
// empty string from systemMessage.
TEST(SystemErrorTextTest, ACodeWithoutTextIsNamedByItsNumber) {
  constexpr DWORD unknown = 0x2000FFFF;
  EXPECT_EQ(systemErrorText(unknown), "error " + std::to_string(unknown));
  EXPECT_EQ(systemMessage(unknown), "");
}

TEST(SystemErrorTextTest, InsertsAreFilledWithTheValuesGiven) {
  // The system's text for a file that is no program: "Bad EXE format for %1."
  const std::string unfilled = systemErrorText(ERROR_BAD_EXE_FORMAT);
  // Without an insert the "%1" is left in the text, so the test stops early if the system's text
  // has no insert to fill.
  ASSERT_TRUE(Contains(unfilled, "%1")) << "this test needs a text with an insert: " << unfilled;

  const std::string filled = systemErrorText(ERROR_BAD_EXE_FORMAT, {L"engine.dll"});
  EXPECT_FALSE(Contains(filled, "%1")) << filled;
  EXPECT_TRUE(Contains(filled, "engine.dll")) << filled;
  // The result must be the unfilled text with the two characters of "%1" replaced by the insert,
  // and nothing else changed.
  EXPECT_EQ(filled, unfilled.substr(0, unfilled.find("%1")) + "engine.dll" +
                        unfilled.substr(unfilled.find("%1") + 2));
  EXPECT_TRUE(Contains(systemErrorText(ERROR_BAD_EXE_FORMAT, {L"\u00E9t\u00E9.so"}),
                       "\xC3\xA9t\xC3\xA9.so"))
      << "an insert arrives in UTF-8";
  // The full message keeps its full stop after the filled insert.
  EXPECT_TRUE(Contains(systemMessage(ERROR_BAD_EXE_FORMAT, {L"app.so"}), "app.so."));
}

}  // namespace
}  // namespace win32
