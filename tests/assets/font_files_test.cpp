/*
 * Checks two bundled assets: that the bold comic font file begins with the four bytes "OTTO",
 * which are read only after the size check confirms they exist, and that its licence file contains
 * the SIL Open Font Licence heading.
 */
#include <gtest/gtest.h>

#include <string>

#include "toolkit/assets/asset_source.h"

namespace {

constexpr const char* kFontFolder = PIMLET_ASSET_DIR "/assets/fonts/";

TEST(FontFiles, TheBubbleFontShipsWithItsLicence) {
  const auto font = toolkit::readFileBytes(std::string(kFontFolder) + "ComicNeue-Bold.otf");
  ASSERT_TRUE(font);
  ASSERT_GE(font->size(), 4u);
  EXPECT_EQ(std::string(font->begin(), font->begin() + 4), "OTTO") << "an OpenType font";
  const auto licence = toolkit::readFileBytes(std::string(kFontFolder) + "ComicNeue-LICENSE.txt");
  ASSERT_TRUE(licence);
  EXPECT_NE(std::string(licence->begin(), licence->end()).find("SIL OPEN FONT LICENSE"),
            std::string::npos);
}

}  // namespace
