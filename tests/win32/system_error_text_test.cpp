#include "win32/system_error_text.h"

#include <gtest/gtest.h>

#include <string>

namespace win32 {
namespace {

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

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

TEST(SystemErrorTextTest, ACodeWithoutTextIsNamedByItsNumber) {
  constexpr DWORD unknown = 0x2000FFFF;
  EXPECT_EQ(systemErrorText(unknown), "error " + std::to_string(unknown));
  EXPECT_EQ(systemMessage(unknown), "");
}

}  // namespace
}  // namespace win32
