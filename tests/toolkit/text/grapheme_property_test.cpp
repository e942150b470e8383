/*
 * Checks graphemePropertyOf against a known code point for each grapheme break class, and checks
 * the range table behind it: sorted, non-overlapping, and never tagged other.
 */
#include "toolkit/text/grapheme_property.h"

#include <gtest/gtest.h>

#include <utility>

namespace toolkit {
namespace {

using enum GraphemeProperty;

TEST(GraphemeProperty, LooksUpEveryClassFromTheGeneratedTable) {
  // Includes both ends of some classes, such as the first and last regional indicator, and two
  // code points expected to fall outside every range.
  const std::pair<char32_t, GraphemeProperty> cases[] = {
      {U'a', other},
      {0x0000, control},
      {0x000D, cr},
      {0x000A, lf},
      {0x0301, extend},
      {0x1F3FD, extend},  // skin tone
      {0xE0067, extend},
      {0x200D, zwj},
      {0x1F1E6, regionalIndicator},
      {0x1F1FF, regionalIndicator},
      {0x0600, prepend},
      {0x0903, spacingMark},
      {0x1100, hangulL},
      {0x1161, hangulV},
      {0x11A8, hangulT},
      {0xAC00, hangulLv},
      {0xAC01, hangulLvt},
      {0xD7A3, hangulLvt},
      {0x1F600, extendedPictographic},
      {0x00A9, extendedPictographic},
      {0x1FFFD, extendedPictographic},

      {0x0378, other},
      {0x10FFFF, other},
  };
  for (const auto& [codePoint, expected] : cases) {
    // A failure prints the code point in hex.
    EXPECT_EQ(graphemePropertyOf(codePoint), expected)
        << std::hex << static_cast<std::uint32_t>(codePoint);
  }
}

TEST(GraphemeProperty, TableIsSortedDisjointAndHoldsNoOther) {
  const auto ranges = graphemePropertyRanges();
  ASSERT_FALSE(ranges.empty());
  for (std::size_t index = 0; index < ranges.size(); ++index) {
    EXPECT_LE(ranges[index].first, ranges[index].last);
    EXPECT_NE(ranges[index].property, other);
    if (index > 0) {
      // Strictly less, so neighbouring ranges may touch but never share a code point.
      EXPECT_LT(ranges[index - 1].last, ranges[index].first);
    }
  }
}

}  // namespace
}  // namespace toolkit
