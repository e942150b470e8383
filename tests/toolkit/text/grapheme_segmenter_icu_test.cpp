// The segmenter held against ICU's character break iterator (Linux only; ICU is linked into the
// native tests and nowhere else). ICU's root rules also keep an Indic conjunct (consonant, virama,
// consonant) together, which the default rules of the Unicode version in use do not, so no text
// here puts a consonant after a virama.
#include <gtest/gtest.h>
#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/support/toolkit/grapheme_break_test_file.h"
#include "toolkit/text/grapheme_segmenter.h"
#include "toolkit/text/utf8.h"

namespace toolkit {
namespace {

struct BreakIteratorCloser {
  void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};
struct TextCloser {
  void operator()(UText* text) const { utext_close(text); }
};

// ICU's cluster boundaries as byte offsets, in the form graphemeBoundaries gives.
std::vector<std::size_t> icuBoundaries(std::string_view utf8) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UText, TextCloser> text(
      utext_openUTF8(nullptr, utf8.data(), static_cast<std::int64_t>(utf8.size()), &status));
  std::unique_ptr<UBreakIterator, BreakIteratorCloser> iterator(
      ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status));
  ubrk_setUText(iterator.get(), text.get(), &status);
  if (U_FAILURE(status)) {
    ADD_FAILURE() << "ICU: " << u_errorName(status);
    return {};
  }
  std::vector<std::size_t> boundaries;
  for (auto offset = ubrk_first(iterator.get()); offset != UBRK_DONE;
       offset = ubrk_next(iterator.get())) {
    boundaries.push_back(static_cast<std::size_t>(offset));
  }
  return boundaries;
}

void expectAgreesWithIcu(const std::string& text) {
  EXPECT_EQ(graphemeBoundaries(text), icuBoundaries(text)) << testing::PrintToString(text);
}

TEST(GraphemeSegmenterAgainstIcu, AgreesOnTheConformanceStrings) {
  const auto cases = readGraphemeBreakTestFile();
  ASSERT_FALSE(cases.empty());
  for (const auto& testCase : cases) {
    expectAgreesWithIcu(testCase.utf8);
  }
}

TEST(GraphemeSegmenterAgainstIcu, AgreesOnTrickyText) {
  const std::string corpus[] = {
      "",
      "Hello there, friend! Ready for today?",
      "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466 family",
      "\U0001F469\U0001F3FB\u200D\u2764\uFE0F\u200D\U0001F48B\u200D\U0001F468\U0001F3FC",
      "\U0001F9D1\U0001F3FD\u200D\U0001F680\U0001F44D\U0001F3FF\U0001F3FF",
      "\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7\U0001F1EF",
      "\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F",
      "\U0001F3F3\uFE0F\u200D\U0001F308 #\uFE0F\u20E3 \u2764\uFE0F \u00A9\u200D\u00A9",
      "a\u200D\U0001F44D \u200D\u200D\U0001F600 \U0001F600\u200D\u200D\U0001F600",
      "Z\u0351\u036B\u0343\u036A\u0302a\u0310\u0359l\u0316g\u0338o",
      "\u1100\u1161\u11A8\uD55C\uAD6D\uC5B4 \u1100\u1100\u1161 \u11A8\u11A8 \uAC00\u11A8",
      "\u0915\u094D \u0937\u093F \u0E01\u0E33 \u0600\u0661 \u0D4E\u0D15",
      "line\r\nnext\n\r\r\n\u0085\u2028end\t\u0001",
      "\U0001F44B\U0001F3FD Hi {playerName}! \u00E9\u0301\U0001F60A",
      "\xFF\xFE a\x80 b\xE2\x82 c\xE2\x82\xCC\x81 \xED\xA0\x80 \xC0\x80 \xF4\x90\x80\x80 e\xCC",
  };
  for (const auto& text : corpus) {
    expectAgreesWithIcu(text);
  }
}

// Random strings drawn from characters of every break class, with stray bytes among them.
TEST(GraphemeSegmenterAgainstIcu, AgreesOnRandomMixturesOfBreakClasses) {
  const char32_t pool[] = {
      U'a',    U' ',    U'\r',   U'\n',   0x0001, 0x0301, 0x0308,  0x200D, 0xFE0F,
      0x1F3FD, 0x1F1E6, 0x1F1E9, 0x0600,  0x0903, 0x093F, 0x1100,  0x1161, 0x11A8,
      0xAC00,  0xAC01,  0x1F600, 0x1F468, 0x2764, 0x00A9, 0xE0067, 0x0915,
  };
  const std::string strayBytes[] = {"\x80", "\xFF", "\xE2\x82", "\xF0\x9F\x98", "\xCC"};
  std::mt19937 random(20240601);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int length = 1 + static_cast<int>(random() % 10);
    for (int index = 0; index < length; ++index) {
      if (random() % 12 == 0) {
        text += strayBytes[random() % std::size(strayBytes)];
      } else {
        appendUtf8(text, pool[random() % std::size(pool)]);
      }
    }
    expectAgreesWithIcu(text);
  }
}

}  // namespace
}  // namespace toolkit
