/*
 * Tests TextLayout on the test font at size 17 with line height 1.3. It covers glyph placement by
 * advance and kerning, line height and baseline, and wrapping at spaces or, for an overlong word,
 * between grapheme clusters. It also covers empty text, trailing spaces, malformed UTF-8 and a
 * zero font size. Widths are measured by laying the same text out with no limit, so the
 * expectations follow the font rather than fixed numbers.
 */
#include "toolkit/text/text_layout.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/toolkit/test_font.h"
#include "toolkit/foundation/errors.h"

namespace toolkit {
namespace {

// With infinite width, lines break only at newlines.
constexpr double unlimited = std::numeric_limits<double>::infinity();

TextStyle bubbleStyle() {
  TextStyle style;
  style.fontFamily = "ComicNeue";
  style.fontSize = 17;
  style.fontWeight = FontWeight::w800;
  style.height = 1.3;
  return style;
}

TextLayout layOut(std::string_view text, double maxWidth) {
  return TextLayout(comicNeueBold(), bubbleStyle(), text, maxWidth);
}

double widthOf(std::string_view text) {
  return layOut(text, unlimited).size().width;
}

// The text of each line, from the glyphs' byte offsets.
std::vector<std::string> lineTexts(const TextLayout& layout, std::string_view text) {
  std::vector<std::string> result;
  for (const TextLine& line : layout.lines()) {
    if (line.glyphCount == 0) {
      result.emplace_back();
      continue;
    }
    // A line runs from its first glyph's offset to the next line's first glyph, or to the text's
    // end, so a space the line ends on is included.
    const std::size_t from = layout.glyphs()[line.firstGlyph].textOffset;
    const std::size_t lastGlyph = line.firstGlyph + line.glyphCount - 1;
    std::size_t to = lastGlyph + 1 < layout.glyphs().size()
                         ? layout.glyphs()[lastGlyph + 1].textOffset
                         : text.size();
    result.emplace_back(text.substr(from, to - from));
  }
  return result;
}

TEST(TextLayout, PlacesGlyphsByTheirAdvancesAndKerning) {
  const auto font = comicNeueBold();
  const TextLayout layout = layOut("AV", unlimited);
  ASSERT_EQ(layout.glyphs().size(), 2u);
  const GlyphId a = font->glyphFor(U'A');
  const GlyphId v = font->glyphFor(U'V');
  EXPECT_EQ(layout.glyphs()[0].position.dx, 0);
  // The second glyph starts at the first glyph's advance plus the pair's kerning, and the layout's
  // width ends at the second glyph's own advance.
  EXPECT_DOUBLE_EQ(layout.glyphs()[1].position.dx, font->advance(a, 17) + font->kerning(a, v, 17));
  EXPECT_DOUBLE_EQ(layout.size().width, layout.glyphs()[1].position.dx + font->advance(v, 17));
}

TEST(TextLayout, LinesAreTheLineHeightTimesTheFontSizeHigh) {
  const TextLayout layout = layOut("One\nTwo\nThree", unlimited);
  ASSERT_EQ(layout.lines().size(), 3u);
  EXPECT_NEAR(layout.lines()[1].top, 1.3 * 17, 1e-9);
  EXPECT_NEAR(layout.size().height, 3 * 1.3 * 17, 1e-9);
  // The baseline sits in the line at the font's ascent share of it.
  const FontMetrics metrics = comicNeueBold()->metrics(17);
  // Each line is 1.3 × 17 = 22.1 pixels high; if ascent and descent were 15 and 5, the baseline
  // would sit at 22.1 × 0.75 = 16.575.
  EXPECT_NEAR(layout.lines()[0].baseline,
              1.3 * 17 * metrics.ascent / (metrics.ascent + metrics.descent), 1e-9);
}

TEST(TextLayout, WrapsAtSpacesToFitTheWidth) {
  const std::string text = "Hello there my friend";
  // One pixel of slack fits "Hello there" but not the space and "my" after it.
  const double width = widthOf("Hello there") + 1;
  const TextLayout layout = layOut(text, width);
  EXPECT_EQ(lineTexts(layout, text), (std::vector<std::string>{"Hello there ", "my friend"}));
  EXPECT_DOUBLE_EQ(layout.lines()[0].width, widthOf("Hello there"));
  EXPECT_DOUBLE_EQ(layout.size().width, widthOf("Hello there"));
  EXPECT_NEAR(layout.size().height, 2 * 1.3 * 17, 1e-9);
  // Each byte of this ASCII text is one glyph, so after "Hello there " the second line starts at
  // glyph 12, back at x = 0.
  EXPECT_EQ(layout.lines()[1].firstGlyph, 12u);
  EXPECT_EQ(layout.glyphs()[12].position.dx, 0);
}

TEST(TextLayout, ALineThatFitsExactlyStaysOneLine) {
  const std::string text = "Hello there";
  EXPECT_EQ(layOut(text, widthOf(text)).lines().size(), 1u);
  // Fitting is inclusive: the exact width stays on one line, while half a pixel less breaks it.
  EXPECT_EQ(layOut(text, widthOf(text) - 0.5).lines().size(), 2u);
}

TEST(TextLayout, BreaksAnOverlongWordBetweenCharacters) {
  const std::string text = "Supercalifragilistic yes";
  // Room for seven letters plus half a pixel.
  const double width = widthOf("Superca") + 0.5;
  const TextLayout layout = layOut(text, width);
  const auto lines = lineTexts(layout, text);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Superca");
  std::string joined;
  for (const auto& line : lines) {
    joined += line;
  }
  EXPECT_EQ(joined, text);
  for (const TextLine& line : layout.lines()) {
    // Every line fits the limit, including the pieces of the broken word.
    EXPECT_LE(line.width, width);
  }
}

TEST(TextLayout, KeepsAModifierWithTheCharacterItModifiesWhenBreakingAWord) {
  const std::string thumb = "\U0001F44D";
  const std::string mediumSkinTone = "\U0001F3FD";
  const std::string text = "aaa" + thumb + mediumSkinTone;
  ASSERT_GT(widthOf(text), widthOf("aaa" + thumb));  // the font draws both as wide boxes
  // The limit fits the thumb but not its skin tone; the two form one cluster, so both move to the
  // second line.
  const auto lines = lineTexts(layOut(text, widthOf("aaa" + thumb) + 0.1), text);
  EXPECT_EQ(lines, (std::vector<std::string>{"aaa", thumb + mediumSkinTone}));
}

TEST(TextLayout, AnEmptyTextIsOneEmptyLine) {
  const TextLayout layout = layOut("", 100);
  EXPECT_EQ(layout.lines().size(), 1u);
  EXPECT_TRUE(layout.glyphs().empty());
  EXPECT_EQ(layout.size().width, 0);
  EXPECT_NEAR(layout.size().height, 1.3 * 17, 1e-9);
}

TEST(TextLayout, TrailingSpacesDoNotWidenALine) {
  // Trailing spaces add nothing to the width, but leading spaces do.
  EXPECT_DOUBLE_EQ(widthOf("Hi   "), widthOf("Hi"));
  EXPECT_GT(widthOf("   Hi"), widthOf("Hi"));
}

TEST(TextLayout, ReplacesMalformedUtf8AndKeepsByteOffsets) {
  const std::string text = "a\xC3(b\xF0\x9F\x98\x80";
  const TextLayout layout = layOut(text, unlimited);
  ASSERT_EQ(layout.glyphs().size(), 5u);
  // The cut-off \xC3 becomes one glyph at offset 1, '(' is at 2, 'b' at 3, and the four-byte emoji
  // is one glyph at 4.
  const std::vector<std::size_t> offsets = {0, 1, 2, 3, 4};
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    EXPECT_EQ(layout.glyphs()[i].textOffset, offsets[i]);
  }
}

TEST(TextLayout, RefusesAnUnusableFontSize) {
  TextStyle style = bubbleStyle();
  style.fontSize = 0;
  EXPECT_THROW(TextLayout(comicNeueBold(), style, "x", 100), ArgumentError);
}

}  // namespace
}  // namespace toolkit
