/*
 * Tests Paragraph, which lays out coloured TextSpans using a FontCollection and paints them on a
 * Canvas. Its central property is that layout ignores colour: a line typed partway, with the rest
 * as a transparent span, must lay out, wrap and size exactly like the whole line, so text can be
 * revealed by changing colours alone. Other tests cover painting each span in its colour, falling
 * back to the style colour, scaling with the device pixel ratio, and recolouring an existing
 * layout.
 */
#include "toolkit/text/paragraph.h"

#include <gtest/gtest.h>

#include "tests/support/toolkit/test_font.h"
#include "toolkit/foundation/errors.h"
#include "toolkit/text/grapheme_segmenter.h"

namespace toolkit {
namespace {

// The two colours differ only in the top byte: dark has 0xFF there and transparent has zero.
const Color dark(0xFF222222);
const Color transparent(0x00222222);

TextStyle bubbleStyle() {
  TextStyle style;
  style.color = dark;
  style.fontFamily = "ComicNeue";
  style.fontSize = 17;
  style.fontWeight = FontWeight::w800;
  style.height = 1.3;
  return style;
}

FontCollection fonts() {
  FontCollection collection;
  collection.add("ComicNeue", comicNeueBold());
  return collection;
}

// A line typed `shown` bytes far: the typed part visible, the rest transparent.
Paragraph typed(const std::string& text, std::size_t shown, double maxWidth) {
  // The first span takes the style colour (nullopt) and the rest is transparent; shown must not
  // exceed text.size(), or substr throws.
  return Paragraph(
      fonts(), bubbleStyle(),
      {TextSpan{text.substr(0, shown), std::nullopt}, TextSpan{text.substr(shown), transparent}},
      maxWidth);
}

int countInkedPixels(const Surface& surface) {
  int count = 0;
  // A pixel counts as inked when its top byte, the alpha, is non-zero.
  for (std::uint32_t pixel : surface.pixels()) {
    count += (pixel >> 24) != 0 ? 1 : 0;
  }
  return count;
}

TEST(Paragraph, LaysOutEveryTypedPrefixExactlyLikeTheWholeLine) {
  const std::string text = "Hello there, how are you doing today?";
  const double maxWidth = 120;
  const Paragraph whole(fonts(), bubbleStyle(), {TextSpan{text, std::nullopt}}, maxWidth);
  ASSERT_GT(whole.layout().lines().size(), 1u);
  // The text is ASCII, so every byte count is a character boundary; shown runs from 0 up to the
  // full length inclusive.
  for (std::size_t shown = 0; shown <= text.size(); ++shown) {
    const Paragraph paragraph = typed(text, shown, maxWidth);
    EXPECT_EQ(paragraph.layout().glyphs(), whole.layout().glyphs()) << shown;
    EXPECT_EQ(paragraph.layout().lines(), whole.layout().lines()) << shown;
    EXPECT_EQ(paragraph.size(), whole.size()) << shown;
  }
}

// The speech bubble's case: a greeting of bubble length, with an emoji and a combining mark, typed
// one grapheme cluster at a time inside the bubble's 284 px less its 2 × 16 px padding.
TEST(Paragraph, ABubbleLineTypedByGraphemesKeepsItsLayoutAtEveryLength) {
  const std::string text =
      "Good morning, Ro\u0301nan! \U0001F44B\U0001F3FD I've been watching the clouds drift by "
      "and counting the little birds \U0001F426 on the roof. Shall we go for a walk soon?";
  // 284 − 32 = 252 pixels of usable width.
  const double maxWidth = 284 - 32;
  const Paragraph whole(fonts(), bubbleStyle(), {TextSpan{text, std::nullopt}}, maxWidth);
  ASSERT_GE(whole.layout().lines().size(), 3u);
  // The boundaries include 0 and the text's length, so the fully hidden and fully shown lines are
  // both checked.
  for (std::size_t boundary : graphemeBoundaries(text)) {
    const Paragraph paragraph = typed(text, boundary, maxWidth);
    ASSERT_EQ(paragraph.layout().glyphs(), whole.layout().glyphs()) << boundary;
    ASSERT_EQ(paragraph.layout().lines(), whole.layout().lines()) << boundary;
    ASSERT_EQ(paragraph.size(), whole.size()) << boundary;
  }
}

TEST(Paragraph, ATransparentSpanDrawsNoPixel) {
  Surface surface(200, 40);
  Canvas canvas(surface);
  typed("Hello there", 0, 200).paint(canvas, Offset{4, 4});
  EXPECT_EQ(countInkedPixels(surface), 0);

  // Painted onto the same surface, which the previous paint left without ink, so it can be
  // compared with a fresh surface holding only "Hello".
  typed("Hello there", 5, 200).paint(canvas, Offset{4, 4});
  Surface whole(200, 40);
  Canvas wholeCanvas(whole);
  Paragraph(fonts(), bubbleStyle(), {TextSpan{"Hello", std::nullopt}}, 200)
      .paint(wholeCanvas, Offset{4, 4});
  EXPECT_GT(countInkedPixels(surface), 0);
  EXPECT_EQ(surface.pixels(), whole.pixels());
}

TEST(Paragraph, PaintsEachGlyphInItsSpansColour) {
  Surface surface(200, 40);
  Canvas canvas(surface, 2.0);
  const Paragraph paragraph(
      fonts(), bubbleStyle(),
      {TextSpan{"III", Color(0xFFFF0000)}, TextSpan{"III", Color(0xFF0000FF)}}, 200);
  EXPECT_EQ(paragraph.glyphColor(0), Color(0xFFFF0000));
  EXPECT_EQ(paragraph.glyphColor(5), Color(0xFF0000FF));
  paragraph.paint(canvas, Offset{});
  // Glyph 3 is the first 'I' of the blue span; its logical x times the ratio 2 gives the device
  // column where blue begins.
  const double split = paragraph.layout().glyphs()[3].position.dx * 2;
  int redPixels = 0;
  int bluePixels = 0;
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width(); ++x) {
      const std::uint32_t pixel = surface.pixel(x, y);
      if ((pixel >> 24) == 0) {
        continue;
      }
      // Glyph edges blend with the transparent background only, so each pixel keeps one hue.
      const bool isRed = (pixel & 0x0000FFFF) == 0;
      const bool isBlue = (pixel & 0x00FFFF00) == 0;
      EXPECT_TRUE(isRed || isBlue) << std::hex << pixel;
      if (isRed) {
        EXPECT_LT(x, split);
        ++redPixels;
      } else {
        EXPECT_GE(x, split);
        ++bluePixels;
      }
    }
  }
  EXPECT_GT(redPixels, 20);
  EXPECT_GT(bluePixels, 20);
}

// The first span is empty, so glyph 0 is the 'a' of the span without a colour, and it takes the
// style's dark.
TEST(Paragraph, UsesTheStyleColourForASpanWithoutOne) {
  const Paragraph paragraph(fonts(), bubbleStyle(),
                            {TextSpan{"", Color(0xFFFF0000)}, TextSpan{"a", {}}}, 100);
  EXPECT_EQ(paragraph.glyphColor(0), dark);
}

TEST(Paragraph, GlyphsAreSharpAtEveryDevicePixelRatio) {
  for (double ratio : {1.0, 1.5, 2.0}) {
    Surface surface(static_cast<int>(100 * ratio), static_cast<int>(30 * ratio));
    Canvas canvas(surface, ratio);
    const Paragraph paragraph(fonts(), bubbleStyle(), {TextSpan{"Hi", {}}}, 100);
    paragraph.paint(canvas, Offset{2, 2});
    const double ink = countInkedPixels(surface);
    // The ink grows with the area of the device pixels, not just the logical area.
    Surface reference(100, 30);
    Canvas referenceCanvas(reference);
    paragraph.paint(referenceCanvas, Offset{2, 2});
    // For ratio 1.5, for example, the ink must be 2.25 times the reference's, give or take 0.5625.
    EXPECT_NEAR(ink / countInkedPixels(reference), ratio * ratio, 0.25 * ratio * ratio) << ratio;
  }
}

TEST(Paragraph, RecoloringKeepsTheLayoutAndPaintsTheNewColours) {
  const std::string text = "Hi there";
  const Paragraph hidden = typed(text, 0, 200);
  const std::vector<TextSpan> shown = {TextSpan{text, std::nullopt}};
  // Only the colours differ from the hidden paragraph's spans, so the existing layout can be
  // reused.
  ASSERT_TRUE(hidden.canRecolor(bubbleStyle(), shown));
  const Paragraph visible = hidden.recolored(bubbleStyle(), shown);
  EXPECT_EQ(visible.layout().glyphs(), hidden.layout().glyphs());
  EXPECT_EQ(visible.glyphColor(0), dark);

  Surface before(200, 40);
  Canvas beforeCanvas(before);
  hidden.paint(beforeCanvas, {0, 20});
  Surface after(200, 40);
  Canvas afterCanvas(after);
  visible.paint(afterCanvas, {0, 20});
  EXPECT_EQ(countInkedPixels(before), 0);
  EXPECT_GT(countInkedPixels(after), 0);

  // Different text, or a different font size, needs a new layout: canRecolor refuses, and
  // recolored throws ArgumentError.
  EXPECT_FALSE(hidden.canRecolor(bubbleStyle(), {TextSpan{"Hi you", std::nullopt}}));
  TextStyle larger = bubbleStyle();
  larger.fontSize = 20;
  EXPECT_FALSE(hidden.canRecolor(larger, shown));
  EXPECT_THROW(hidden.recolored(larger, shown), ArgumentError);
}

}  // namespace
}  // namespace toolkit
