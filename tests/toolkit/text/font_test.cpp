/*
 * Tests Font's loading from bytes, glyph lookup, metrics, kerning and rasterising, on the shipped
 * test font and on small fonts assembled in memory by the test-support builders. The small fonts
 * draw one triangle glyph through plain CFF, CID-keyed CFF and TrueType outlines, so their masks
 * can be compared pixel for pixel. Every load goes through Font::fromBytes, and every refusal must
 * be a FormatError saying "Invalid font data". The last test overwrites the shipped font one block
 * at a time, and each damaged copy must either be refused or get through layout and drawing.
 */
#include "toolkit/text/font.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <random>

#include "tests/support/toolkit/font_file_builder.h"
#include "tests/support/toolkit/test_font.h"
#include "toolkit/foundation/errors.h"
#include "toolkit/text/text_layout.h"

namespace toolkit {
namespace {

TEST(Font, RefusesBytesThatAreNoFont) {
  // The same font file that comicNeueBold loads; its first 200 bytes also make the truncated case
  // below.
  const auto real = readFileBytes(PIMLET_TEST_FONT_PATH);
  ASSERT_TRUE(real.has_value());
  const Bytes truncated(real->begin(), real->begin() + 200);
  // Four inputs that must each be refused: no bytes, three bytes, 64 identical bytes, and a real
  // font cut off after 200 bytes. Reaching FAIL means fromBytes returned instead of throwing.
  for (const Bytes& bytes : {Bytes{}, Bytes{1, 2, 3}, Bytes(64, 0x7F), truncated}) {
    try {
      Font::fromBytes(bytes);
      FAIL() << "accepted " << bytes.size() << " bytes";
    } catch (const FormatError& error) {
      // Every refusal must carry this one message, whatever was wrong with the bytes.
      EXPECT_EQ(error.message(), "Invalid font data");
    }
  }
}

TEST(Font, ReadsGlyphsAndMetricsOfTheShippedFont) {
  const auto font = comicNeueBold();
  // glyphFor gives 0 for a character the font cannot map (see the later test), so a non-zero id
  // shows 'A' is mapped.
  const GlyphId a = font->glyphFor(U'A');
  EXPECT_NE(a, 0);
  EXPECT_NE(font->glyphFor(U'b'), a);
  const FontMetrics metrics = font->metrics(17);
  // At size 17 the ascent must lie strictly between 10 and 20 pixels, and the descent must be
  // positive.
  EXPECT_GT(metrics.ascent, 10);
  EXPECT_LT(metrics.ascent, 20);
  EXPECT_GT(metrics.descent, 0);
  // Advances scale with the size.
  EXPECT_GT(font->advance(a, 17), 5);
  // Doubling the size from 17 to 34 must double the advance to within 1e-9, so advances scale
  // linearly with size.
  EXPECT_NEAR(font->advance(a, 34), 2 * font->advance(a, 17), 1e-9);
}

TEST(Font, RasterisesAGlyphAboveTheBaseline) {
  const auto font = comicNeueBold();
  const AlphaMask mask = font->rasterize(font->glyphFor(U'H'), 34);
  EXPECT_GT(mask.width, 10);
  EXPECT_GT(mask.height, 15);
  EXPECT_LT(mask.top, -15);  // a capital rises above the pen position
  // Mask rows run downward from top, so top + height is the bottom edge; a capital resting on the
  // baseline must end no more than one pixel above it.
  EXPECT_GE(mask.top + mask.height, -1);
  // Full coverage somewhere shows the stroke's inside is filled solid, not only its anti-aliased
  // edges.
  EXPECT_EQ(*std::max_element(mask.coverage.begin(), mask.coverage.end()), 255);
  // A space has no outline, so its mask has no coverage.
  EXPECT_TRUE(font->rasterize(font->glyphFor(U' '), 34).coverage.empty());
}

TEST(Font, KeepsEachRasterisedGlyphPerSize) {
  const auto font = comicNeueBold();
  const GlyphId g = font->glyphFor(U'g');
  // glyphMask returns a reference to a kept mask: a second call with the same glyph and size must
  // give the same object, and another size a different one.
  const AlphaMask& small = font->glyphMask(g, 17);
  EXPECT_EQ(&font->glyphMask(g, 17), &small);
  const AlphaMask& large = font->glyphMask(g, 34);
  EXPECT_NE(&large, &small);
  EXPECT_GT(large.height, small.height);
}

using testing::kOpenTypeCff;
using testing::kTrueType;

// Builds the CFF test font from the given parts, by default the triangle glyph set, and loads it
// as OpenType CFF.
std::shared_ptr<const Font> loadSmallCffFont(
    const testing::CffFontParts& parts = testing::triangleCffParts()) {
  return Font::fromBytes(testing::smallCffFont(parts).assemble(kOpenTypeCff));
}

// The vector is indexed by glyph id; by default entry 1 is the triangle.
std::shared_ptr<const Font> loadSmallTrueTypeFont(
    const std::vector<Bytes>& glyphs = testing::triangleTrueTypeGlyphs()) {
  return Font::fromBytes(testing::smallTrueTypeFont(glyphs).assemble(kTrueType));
}

// Masks count as equal only when placement (left, top), size and every coverage byte agree.
bool sameMask(const AlphaMask& a, const AlphaMask& b) {
  return a.width == b.width && a.height == b.height && a.left == b.left && a.top == b.top &&
         a.coverage == b.coverage;
}

TEST(Font, DrawsCffCidKeyedAndTrueTypeOutlinesAlike) {
  testing::CffFontParts cid = testing::triangleCffParts();
  cid.cidKeyed = true;
  // The CID-keyed font draws its triangle through a local subroutine of its font DICT.
  cid.localSubrs = {cid.charstrings[1]};
  // Glyph 1's charstring is replaced by a short call into localSubrs, which now holds its former
  // charstring.
  cid.charstrings[1] = testing::charstring({testing::cffNumber(-107), {0x0A}});
  // The triangle is 600 units wide and 700 high, 50 units right of the pen.
  const AlphaMask cff = loadSmallCffFont()->rasterize(1, 100);
  // At size 100 the triangle's 600 × 700 units become about 60 × 70 pixels and its 50-unit offset
  // 5 pixels; one pixel of tolerance allows for rounding at the edges, and a top of -70 puts the
  // bottom on the baseline.
  EXPECT_NEAR(cff.width, 60, 1);
  EXPECT_NEAR(cff.height, 70, 1);
  EXPECT_NEAR(cff.top, -70, 1);
  EXPECT_EQ(cff.left, 5);
  EXPECT_EQ(*std::max_element(cff.coverage.begin(), cff.coverage.end()), 255);
  // The CID-keyed CFF font and the TrueType font must both produce masks identical to the plain
  // CFF one.
  EXPECT_TRUE(sameMask(loadSmallCffFont(cid)->rasterize(1, 100), cff));
  EXPECT_TRUE(sameMask(loadSmallTrueTypeFont()->rasterize(1, 100), cff));
  // A component placed 100 units to the right draws the triangle 10 pixels on.
  const AlphaMask placed = loadSmallTrueTypeFont({Bytes(), testing::triangleTrueTypeGlyphs()[1],
                                                  testing::compositeGlyph({{1, 100, 0, {}}})})
                               ->rasterize(2, 100);
  // Glyph 2 is a composite whose only component is glyph 1 shifted 100 units, so at the scale
  // above the mask moves 10 pixels right and keeps its size.
  EXPECT_EQ(placed.left, cff.left + 10);
  EXPECT_EQ(placed.width, cff.width);
  EXPECT_EQ(placed.height, cff.height);
}

TEST(Font, KernsByItsPairAdjustments) {
  // Both small fonts carry an adjustment for glyph 1 followed by glyph 1, giving -5 pixels at size
  // 100; the pair 0 then 1 has none and gets 0.
  for (const auto& font : {loadSmallCffFont(), loadSmallTrueTypeFont()}) {
    EXPECT_NEAR(font->kerning(1, 1, 100), -5, 1e-5);
    EXPECT_EQ(font->kerning(0, 1, 100), 0);
  }
  testing::FontTables tables = testing::smallCffFont(testing::triangleCffParts());
  // A GPOS table that kerns by glyph classes replaces the pair-based one, and the same pair now
  // gets -3.
  tables["GPOS"] = testing::classKerningTable();
  const auto byClasses = Font::fromBytes(tables.assemble(kOpenTypeCff));
  EXPECT_NEAR(byClasses->kerning(1, 1, 100), -3, 1e-5);
  EXPECT_EQ(byClasses->kerning(0, 1, 100), 0);
  // Without GPOS the kern table counts.
  tables.remove("GPOS");
  tables["kern"] = testing::kernTable();
  const auto byPairs = Font::fromBytes(tables.assemble(kOpenTypeCff));
  EXPECT_NEAR(byPairs->kerning(1, 1, 100), -4, 1e-5);
  // The kern table gives the pair 1,1 -4 and the pair 1,0 nothing.
  EXPECT_EQ(byPairs->kerning(1, 0, 100), 0);
}

TEST(Font, GlyphsTheFontDoesNotHaveAdvanceKernAndDrawNothing) {
  const auto font = loadSmallCffFont();
  // The small font has only glyphs 0 and 1, so id 2 is already past the end.
  ASSERT_EQ(font->glyphFor(U'A'), 1);
  // A negative id, the first id past the glyphs and a much larger one all get zero advance, no
  // kerning on either side, and an empty mask.
  for (const GlyphId glyph : {-1, 2, 40000}) {
    EXPECT_EQ(font->advance(glyph, 17), 0) << glyph;
    EXPECT_EQ(font->kerning(glyph, 1, 17), 0) << glyph;
    EXPECT_EQ(font->kerning(1, glyph, 17), 0) << glyph;
    EXPECT_TRUE(font->rasterize(glyph, 17).coverage.empty()) << glyph;
  }
  // Values past the last Unicode code point, U+10FFFF, map to glyph 0.
  EXPECT_EQ(font->glyphFor(0x110000), 0);
  EXPECT_EQ(font->glyphFor(0xFFFFFFFF), 0);
  // A character map that sends "A" to glyph 7 of two.
  testing::FontTables tables = testing::smallCffFont(testing::triangleCffParts());
  // Writes a 16-bit delta of 7 − 0x41, so 'A' (0x41) plus the delta lands on glyph 7; a mapping to
  // a glyph the font lacks must also give 0.
  testing::putBigEndian(tables["cmap"], 12 + 24, 7 - 0x41, 2);  // the first segment's delta
  EXPECT_EQ(Font::fromBytes(tables.assemble(kOpenTypeCff))->glyphFor(U'A'), 0);
}

TEST(Font, DrawsNothingForAGlyphLargerThanFourEm) {
  // Builds a font whose glyph 1 is a square of the given side in font units, then rasterises it at
  // size 17.
  const auto square = [](int side) {
    testing::CffFontParts parts = testing::triangleCffParts();
    parts.charstrings[1] = testing::charstring({testing::cffNumber(0),
                                                testing::cffNumber(0),
                                                {0x15},
                                                testing::cffNumber(side),
                                                testing::cffNumber(0),
                                                testing::cffNumber(0),
                                                testing::cffNumber(side),
                                                testing::cffNumber(-side),
                                                testing::cffNumber(0),
                                                {0x05, 0x0E}});
    return loadSmallCffFont(parts)->rasterize(1, 17);
  };
  // At the 1000 units per em the triangle test implies, a 3900-unit square at size 17 is 3900 /
  // 1000 × 17 = 66.3 pixels, covered in 67 columns; 4300 units exceeds four em (4000) and yields
  // no coverage.
  EXPECT_EQ(square(3900).width, 67);
  EXPECT_TRUE(square(4300).coverage.empty());
}

// The shipped font with a 512-byte block overwritten, as a damaged install leaves it, at every
// block and with three kinds of filling. The reader trusted such files: some made it read
// outside the font, and it must refuse those now; the others load and must draw safely.
TEST(Font, TheShippedFontWithABlockOverwrittenIsRefusedOrDrawsSafely) {
  const auto shipped = readFileBytes(PIMLET_TEST_FONT_PATH);
  ASSERT_TRUE(shipped.has_value());
  TextStyle style;
  style.fontSize = 17;
  style.height = 1.3;
  // Pairs of block offset and fill that must be refused; -1 means random filling, which repeats
  // from run to run because its generator is seeded with the block offset.
  const std::vector<std::pair<std::size_t, int>> readOutsideBefore = {
      {1024, 0xFF},  {1536, 0x00},  {2048, 0xFF}, {3072, 0x00},  {13824, -1},
      {14848, 0xFF}, {20992, 0xFF}, {21504, -1},  {23040, 0xFF}, {23552, -1}};
  // Each 512-byte block, including a shorter last one, is overwritten in turn on a fresh copy:
  // with zeros, with 0xFF bytes, and with random bytes.
  for (std::size_t block = 0; block < shipped->size(); block += 512) {
    for (const int fill : {0x00, 0xFF, -1}) {
      Bytes bytes = *shipped;
      std::mt19937 random(static_cast<std::uint32_t>(block));
      const std::size_t end = std::min(block + 512, bytes.size());
      for (std::size_t i = block; i < end; ++i) {
        bytes[i] = static_cast<std::uint8_t>(fill >= 0 ? fill : random() & 0xFF);
      }
      const bool mustRefuse = std::find(readOutsideBefore.begin(), readOutsideBefore.end(),
                                        std::pair{block, fill}) != readOutsideBefore.end();
      std::shared_ptr<const Font> font;
      try {
        font = Font::fromBytes(bytes);
      } catch (const FormatError& error) {
        // A refusal passes for listed and unlisted pairs alike, provided it carries the usual
        // message.
        EXPECT_EQ(error.message(), "Invalid font data");
        continue;
      }
      // A listed pair that loads fails here, and the run still goes on to draw with that font.
      EXPECT_FALSE(mustRefuse) << "block " << block << " filled with " << fill;
      // The text mixes letters, punctuation, an accented letter, an ellipsis and an emoji, wrapped
      // at 252, so many glyph lookups are made; each laid-out glyph is then rasterised at 34.
      // Nothing is checked beyond getting through layout and drawing.
      const TextLayout layout(font, style, "Hello there, friend! Caf\u00e9 \u2026 \U0001F600", 252);
      for (const PositionedGlyph& glyph : layout.glyphs()) {
        (void)font->rasterize(glyph.glyph, 34);
      }
    }
  }
}

}  // namespace
}  // namespace toolkit
