#pragma once

#include <cstdint>
#include <span>

namespace toolkit {

// A code point's class for grapheme cluster breaking: its Grapheme_Cluster_Break value, with
// Extended_Pictographic as a class of its own (the two never meet on one code point; the table
// generator checks that).
enum class GraphemeProperty : std::uint8_t {
  other,
  cr,
  lf,
  control,
  extend,
  zwj,
  regionalIndicator,
  prepend,
  spacingMark,
  hangulL,
  hangulV,
  hangulT,
  hangulLv,
  hangulLvt,
  extendedPictographic,
};

struct GraphemePropertyRange {
  char32_t first;
  char32_t last;
  GraphemeProperty property;
};

// Every code point whose class is not `other`, as sorted, disjoint ranges. Generated at build time
// from the Unicode Character Database by tools/unicode_tables.
std::span<const GraphemePropertyRange> graphemePropertyRanges();

GraphemeProperty graphemePropertyOf(char32_t codePoint);

}  // namespace toolkit
