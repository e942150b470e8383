#include "toolkit/text/font.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/toolkit/test_font.h"
#include "toolkit/foundation/errors.h"

namespace toolkit {
namespace {

TEST(Font, RefusesBytesThatAreNoFont) {
  const auto real = readFileBytes(PIMLET_TEST_FONT_PATH);
  ASSERT_TRUE(real.has_value());
  const Bytes truncated(real->begin(), real->begin() + 200);
  for (const Bytes& bytes : {Bytes{}, Bytes{1, 2, 3}, Bytes(64, 0x7F), truncated}) {
    try {
      Font::fromBytes(bytes);
      FAIL() << "accepted " << bytes.size() << " bytes";
    } catch (const FormatError& error) {
      EXPECT_EQ(error.message(), "Invalid font data");
    }
  }
}

TEST(Font, ReadsGlyphsAndMetricsOfTheShippedFont) {
  const auto font = comicNeueBold();
  const GlyphId a = font->glyphFor(U'A');
  EXPECT_NE(a, 0);
  EXPECT_NE(font->glyphFor(U'b'), a);
  const FontMetrics metrics = font->metrics(17);
  EXPECT_GT(metrics.ascent, 10);
  EXPECT_LT(metrics.ascent, 20);
  EXPECT_GT(metrics.descent, 0);
  // Advances scale with the size.
  EXPECT_GT(font->advance(a, 17), 5);
  EXPECT_NEAR(font->advance(a, 34), 2 * font->advance(a, 17), 1e-9);
}

TEST(Font, RasterisesAGlyphAboveTheBaseline) {
  const auto font = comicNeueBold();
  const AlphaMask mask = font->rasterize(font->glyphFor(U'H'), 34);
  EXPECT_GT(mask.width, 10);
  EXPECT_GT(mask.height, 15);
  EXPECT_LT(mask.top, -15);  // a capital rises above the pen position
  EXPECT_GE(mask.top + mask.height, -1);
  EXPECT_EQ(*std::max_element(mask.coverage.begin(), mask.coverage.end()), 255);
  EXPECT_TRUE(font->rasterize(font->glyphFor(U' '), 34).coverage.empty());
}

TEST(Font, KeepsEachRasterisedGlyphPerSize) {
  const auto font = comicNeueBold();
  const GlyphId g = font->glyphFor(U'g');
  const AlphaMask& small = font->glyphMask(g, 17);
  EXPECT_EQ(&font->glyphMask(g, 17), &small);
  const AlphaMask& large = font->glyphMask(g, 34);
  EXPECT_NE(&large, &small);
  EXPECT_GT(large.height, small.height);
}

}  // namespace
}  // namespace toolkit
