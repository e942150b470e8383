#include "toolkit/text/grapheme_segmenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/toolkit/grapheme_break_test_file.h"

namespace toolkit {
namespace {

using Clusters = std::vector<std::string>;

TEST(GraphemeSegmenter, PassesTheUnicodeConformanceFile) {
  const auto cases = readGraphemeBreakTestFile();
  ASSERT_FALSE(cases.empty());
  for (const auto& testCase : cases) {
    EXPECT_EQ(graphemeBoundaries(testCase.utf8), testCase.boundaries)
        << "GraphemeBreakTest.txt line " << testCase.lineNumber;

    GraphemeSegmenter segmenter;
    std::vector<bool> starts;
    for (const char32_t codePoint : testCase.codePoints) {
      starts.push_back(segmenter.startsCluster(codePoint));
    }
    EXPECT_EQ(starts, testCase.startsCluster)
        << "GraphemeBreakTest.txt line " << testCase.lineNumber;
  }
}

TEST(GraphemeSegmenter, KeepsWhatAReaderSeesAsOneCharacterTogether) {
  const std::pair<const char*, Clusters> cases[] = {
      // Family: man ZWJ woman ZWJ girl ZWJ boy.
      {"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466!",
       {"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466", "!"}},
      {"\U0001F1E9\U0001F1EA", {"\U0001F1E9\U0001F1EA"}},  // a flag
      {"e\u0301\u0323x", {"e\u0301\u0323", "x"}},          // a letter with two combining marks
      {"\U0001F44D\U0001F3FDok", {"\U0001F44D\U0001F3FD", "o", "k"}},              // a skin tone
      {"\U0001F3F3\uFE0F\u200D\U0001F308", {"\U0001F3F3\uFE0F\u200D\U0001F308"}},  // rainbow flag
      {"1\uFE0F\u20E3", {"1\uFE0F\u20E3"}},                                        // keycap
      {"\u1100\u1161\u11A8\uD55C", {"\u1100\u1161\u11A8", "\uD55C"}},              // Hangul
      {"a\r\nb\n\r", {"a", "\r\n", "b", "\n", "\r"}},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(splitGraphemes(text), expected) << text;
  }
}

TEST(GraphemeSegmenter, PairsRegionalIndicatorsAndJoinsOnlyPictographsAcrossZwj) {
  const std::pair<const char*, Clusters> cases[] = {
      // Three indicators: one flag and a lone indicator, never a flag made of the last two.
      {"\U0001F1E9\U0001F1EA\U0001F1EB", {"\U0001F1E9\U0001F1EA", "\U0001F1EB"}},
      {"\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7",
       {"\U0001F1E9\U0001F1EA", "\U0001F1EB\U0001F1F7"}},
      // A ZWJ after a letter sticks to the letter; the pictograph after it stands alone.
      {"a\u200D\U0001F44D", {"a\u200D", "\U0001F44D"}},
      {"a\u0308\u200D\U0001F44D", {"a\u0308\u200D", "\U0001F44D"}},
      // A skin tone between pictograph and ZWJ still lets the ZWJ join.
      {"\U0001F469\U0001F3FD\u200D\U0001F680", {"\U0001F469\U0001F3FD\u200D\U0001F680"}},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(splitGraphemes(text), expected) << text;
  }
}

TEST(GraphemeSegmenter, TheEmptyTextHasNoClusters) {
  EXPECT_TRUE(splitGraphemes("").empty());
  EXPECT_EQ(graphemeBoundaries(""), std::vector<std::size_t>{0});
}

TEST(GraphemeSegmenter, BoundariesGivePrefixesOfWholeClusters) {
  const std::string text = "ne\u0301\U0001F1E9\U0001F1EA!";
  const auto boundaries = graphemeBoundaries(text);
  ASSERT_EQ(boundaries, (std::vector<std::size_t>{0, 1, 4, 12, 13}));
  EXPECT_EQ(text.substr(0, boundaries[2]), "ne\u0301");
  EXPECT_EQ(text.substr(0, boundaries[3]), "ne\u0301\U0001F1E9\U0001F1EA");
}

TEST(GraphemeSegmenter, MalformedBytesAreReplacementCharactersThatKeepTheirBytes) {
  const std::pair<std::string, Clusters> cases[] = {
      {"\xFF\xFE", {"\xFF", "\xFE"}},
      {"a\x80"
       "b",
       {"a", "\x80", "b"}},
      {"a\xE2\x82", {"a", "\xE2\x82"}},            // cut off at the end
      {"\xE2\x82\xCC\x81", {"\xE2\x82\xCC\x81"}},  // a combining mark joins the replacement
      {"e\xCC", {"e", "\xCC"}},                    // half a combining mark joins nothing
      {"\r\xFF\n", {"\r", "\xFF", "\n"}},
      {"\xED\xA0\x80", {"\xED", "\xA0", "\x80"}},  // an encoded surrogate
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(splitGraphemes(text), expected) << testing::PrintToString(text);
  }
}

// Every string of one or two bytes: the clusters are non-empty and make up the input again.
TEST(GraphemeSegmenter, AnyBytesSplitIntoClustersThatRebuildTheInput) {
  for (int first = 0; first < 256; ++first) {
    for (int second = -1; second < 256; ++second) {
      std::string text(1, static_cast<char>(first));
      if (second >= 0) {
        text.push_back(static_cast<char>(second));
      }
      std::string rebuilt;
      for (const auto& cluster : splitGraphemes(text)) {
        ASSERT_FALSE(cluster.empty());
        rebuilt += cluster;
      }
      ASSERT_EQ(rebuilt, text) << testing::PrintToString(text);
    }
  }
}

}  // namespace
}  // namespace toolkit
