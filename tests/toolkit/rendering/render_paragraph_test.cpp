/*
 * Checks RenderParagraph's layout and painting with a real test font: transparent spans, partly
 * typed text, missing fonts, bad font sizes and wrapping. The fixture splits one string into a
 * typed span in the style's ink and a remainder with the same colour at zero alpha, so the layout
 * and size stay the same whatever the typed count. inkSplitAt counts the non-zero pixels of the
 * last frame on each side of a split x.
 */
#include "toolkit/rendering/render_paragraph.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/toolkit/test_font.h"
#include "tests/support/toolkit/view_tester.h"
#include "toolkit/widgets/align.h"
#include "toolkit/widgets/framework/value_key.h"
#include "toolkit/widgets/rich_text.h"
#include "toolkit/widgets/text.h"

namespace toolkit::testing {
namespace {

const Color kInk(0xFF202020);

// The tester is given these fonts; a tester made without them has none.
std::shared_ptr<const FontCollection> testFonts() {
  auto fonts = std::make_shared<FontCollection>();
  fonts->add("ComicNeue", comicNeueBold());
  return fonts;
}

TextStyle bubbleStyle() {
  return {.color = kInk, .fontFamily = "ComicNeue", .fontSize = 17, .height = 1.3};
}

// Counts the inked pixels of the last frame left and right of `split` (logical x).
std::pair<int, int> inkSplitAt(const ViewTester& tester, double split) {
  const Surface& frame = *tester.lastFrame();
  std::pair<int, int> counts{0, 0};
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      if (frame.pixel(x, y) != 0) {
        (x < split ? counts.first : counts.second) += 1;
      }
    }
  }
  return counts;
}

struct RichTextFixture : ::testing::Test {
  ViewTester tester{{.size = {300, 60}, .fonts = testFonts()}};

  // substr(typed) yields an empty span when typed equals the length and throws when it is longer,
  // so typed must not exceed text.size().
  void show(std::size_t typed, const std::string& text) {
    tester.pumpWidget(Align::make(
        {.alignment = Alignment::topLeft,
         .child = RichText::make({.key = ValueKey::make("text"),
                                  .style = bubbleStyle(),
                                  .spans = {TextSpan{text.substr(0, typed), std::nullopt},
                                            TextSpan{text.substr(typed), Color(0x00202020)}}})}));
  }
  RenderParagraph& paragraph() {
    return *tester.findRenderBox<RenderParagraph>(ValueKey::make("text"));
  }
};

// "Hello there" has 11 characters, so showing 11 makes the whole string visible with no hidden
// span left.
TEST_F(RichTextFixture, ATransparentSpanDrawsNothingButKeepsItsSize) {
  show(0, "Hello there");
  const Size hidden = paragraph().size();
  EXPECT_EQ(inkSplitAt(tester, 0).second, 0);

  show(11, "Hello there");
  EXPECT_EQ(paragraph().size(), hidden);
  // A real, non-empty layout, not a zero size that would match trivially.
  EXPECT_GT(hidden.width, 60);
  EXPECT_GT(inkSplitAt(tester, 0).second, 0);
}

TEST_F(RichTextFixture, TypingShowsTheTypedPartOnly) {
  show(5, "Hello there");
  // The position of glyph 5, the space after "Hello", is where the typed part ends in logical x.
  const double helloWidth = paragraph().paragraph()->layout().glyphs()[5].position.dx;
  const auto [typedInk, restInk] = inkSplitAt(tester, helloWidth);
  EXPECT_GT(typedInk, 0);
  EXPECT_EQ(restInk, 0);
}

// This tester has no fonts, so even a non-empty Text lays out to nothing.
TEST(RichTextTest, WithoutFontsItIsEmpty) {
  ViewTester tester({.size = {100, 40}});
  tester.pumpWidget(Align::make({.child = Text::make({.key = ValueKey::make("plain"),
                                                      .text = "Failed to load Rimola",
                                                      .style = bubbleStyle()})}));
  EXPECT_EQ(tester.findRenderBox<RenderParagraph>()->size(), (Size{0, 0}));
}

TEST_F(RichTextFixture, AFontSizeThatIsNotPositiveAndFiniteShowsNothing) {
  for (const double fontSize : {0.0, -3.0, std::nan(""), kInfinity}) {
    // Labels any failure with the font size that caused it.
    SCOPED_TRACE(fontSize);
    // Each round starts from a visible paragraph, so the drop to zero below is a real change, not
    // a size left over from the previous round.
    show(5, "Hello there");
    ASSERT_GT(paragraph().size().height, 0);
    TextStyle style = bubbleStyle();
    style.fontSize = fontSize;
    tester.pumpWidget(
        Align::make({.alignment = Alignment::topLeft,
                     .child = RichText::make({.key = ValueKey::make("text"),
                                              .style = style,
                                              .spans = {TextSpan{"Hello there", std::nullopt}}})}));
    EXPECT_EQ(paragraph().size(), (Size{0, 0}));
    EXPECT_EQ(inkSplitAt(tester, 0).second, 0);
    // A bad size must give an empty paragraph without throwing or reporting an error.
    EXPECT_TRUE(tester.loop().uncaughtErrorMessages().empty());
  }
}

// "Failed to load Rimola" at size 17 does not fit in 80, so it must break into more than one line
// and stay within that width.
TEST(RichTextTest, PlainTextWrapsAtTheWidthItIsGiven) {
  ViewTester tester({.size = {80, 200}, .fonts = testFonts()});
  tester.pumpWidget(Align::make(
      {.alignment = Alignment::topLeft,
       .child = Text::make({.text = "Failed to load Rimola", .style = bubbleStyle()})}));
  const RenderParagraph* text = tester.findRenderBox<RenderParagraph>();
  EXPECT_LE(text->size().width, 80);
  EXPECT_GT(text->paragraph()->layout().lines().size(), 1u);
}

}  // namespace
}  // namespace toolkit::testing
