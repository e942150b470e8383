/*
 * Checks that FontCollection returns the font added under a family name, returns the first font
 * added for a name it lacks, and throws StateError with "No fonts loaded" when nothing has been
 * added.
 */
#include "toolkit/text/font_collection.h"

#include <gtest/gtest.h>

#include "tests/support/toolkit/test_font.h"
#include "toolkit/foundation/errors.h"

namespace toolkit {
namespace {

TEST(FontCollection, ResolvesAFamilyAndFallsBackToTheFirstFont) {
  const auto bytes = readFileBytes(PIMLET_TEST_FONT_PATH);
  ASSERT_TRUE(bytes.has_value());
  const auto first = comicNeueBold();
  const auto second = Font::fromBytes(*bytes);
  FontCollection fonts;
  fonts.add("ComicNeue", first);
  fonts.add("Other", second);
  EXPECT_EQ(fonts.resolve("Other"), second);
  EXPECT_EQ(fonts.resolve("ComicNeue"), first);
  // An unknown family gets the font added first, here ComicNeue, not the one added last.
  EXPECT_EQ(fonts.resolve("Missing"), first);
  EXPECT_TRUE(fonts.contains("Other"));
  EXPECT_FALSE(fonts.contains("Missing"));
}

TEST(FontCollection, AnEmptyCollectionHasNoFontToGive) {
  FontCollection fonts;
  try {
    fonts.resolve("ComicNeue");
    FAIL() << "no error";
  } catch (const StateError& error) {
    EXPECT_EQ(error.message(), "No fonts loaded");
  }
}

}  // namespace
}  // namespace toolkit
