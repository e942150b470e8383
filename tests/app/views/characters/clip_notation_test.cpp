/*
 * Checks the clip notation. parseFrameSpan turns comma-separated entries of the form "firstxhold"
 * or "first-lastxhold" into parallel frame and hold lists, and throws toolkit::FormatError on any
 * entry outside that form. makeClipTable builds a keyed table from ClipRow entries of name, intro,
 * loop and outro. An empty intro or outro becomes null, while a missing loop or a repeated name is
 * rejected.
 */
#include "app/views/characters/clip_notation.h"

#include <gtest/gtest.h>

#include "toolkit/foundation/errors.h"

namespace app {
namespace {

TEST(ClipNotationTest, ExpandsRangesAndSingleFramesInOrder) {
  // "5-7x3" expands to frames 5, 6 and 7, each held 3; "8x32" then adds frame 8 held 32.
  const FrameSpanRef span = parseFrameSpan("5-7x3, 8x32");
  EXPECT_EQ(span->frames(), (std::vector<int>{5, 6, 7, 8}));
  EXPECT_EQ(span->holds(), (std::vector<int>{3, 3, 3, 32}));

  // Entries may repeat, and the space after a comma is optional, as in ",47x5".
  const FrameSpanRef repeated = parseFrameSpan("146-147x4, 146-147x4,47x5");
  EXPECT_EQ(repeated->frames(), (std::vector<int>{146, 147, 146, 147, 47}));
  EXPECT_EQ(repeated->holds(), (std::vector<int>{4, 4, 4, 4, 5}));
}

TEST(ClipNotationTest, RejectsTextOutsideTheNotation) {
  // Rejected inputs include an empty text, a missing frame or hold, a zero hold, a range that
  // descends or has equal ends, a trailing or doubled comma, inner spaces and a second "x".
  for (const char* text : {"", " ", "5", "5x", "x3", "5x0", "7-5x3", "5-5x3", "5-x3", "a-bx3",
                           "5x3,", "5x3,, 6x3", "5 x 3", "5x3x2", "-5x3"}) {
    EXPECT_THROW(parseFrameSpan(text), toolkit::FormatError) << text;
  }
  try {
    parseFrameSpan("1x2, 7-5x3");
    FAIL();
  } catch (const toolkit::FormatError& error) {
    // The message quotes the offending entry and then the whole text.
    EXPECT_EQ(error.message(), "Invalid span entry \"7-5x3\" in \"1x2, 7-5x3\"");
  }
}

TEST(ClipNotationTest, MakesATableInRowOrderWithOptionalIntroAndOutro) {
  const ClipRow rows[] = {
      {"happy", "4x5", "5x4, 6x5", "7-8x4"},
      {"default", "", "0-1x9", ""},
  };
  const ClipTableRef table = makeClipTable(rows);
  // Keys keep the order of the rows rather than being sorted, so "happy" comes before "default".
  EXPECT_EQ(table->keys(), (std::vector<std::string>{"happy", "default"}));
  const SpriteClip& happy = table->at("happy");
  ASSERT_TRUE(happy.intro && happy.outro);
  EXPECT_EQ(happy.intro->frames(), std::vector<int>{4});
  EXPECT_EQ(happy.outro->frames(), (std::vector<int>{7, 8}));
  const SpriteClip& plain = table->at("default");
  EXPECT_EQ(plain.intro, nullptr);
  EXPECT_EQ(plain.outro, nullptr);
  EXPECT_EQ(plain.loop->holds(), (std::vector<int>{9, 9}));
}

TEST(ClipNotationTest, RejectsARowWithoutLoopOrANameWrittenTwice) {
  const ClipRow noLoop[] = {{"happy", "4x5", "", ""}};
  EXPECT_THROW(makeClipTable(noLoop), toolkit::FormatError);
  const ClipRow twice[] = {{"happy", "", "4x5", ""}, {"happy", "", "5x5", ""}};
  EXPECT_THROW(makeClipTable(twice), toolkit::FormatError);
}

}  // namespace
}  // namespace app
