#pragma once

#include <string>
#include <vector>

#include "property_file.h"

namespace unicode_tables {

// The C++ source of toolkit's grapheme property table (toolkit/text/grapheme_property.h): every
// code point whose Grapheme_Cluster_Break is not Other, or that is Extended_Pictographic, as
// sorted, disjoint ranges with adjacent equal ranges merged. `breakProperties` are the ranges of
// GraphemeBreakProperty.txt, `emojiProperties` those of emoji-data.txt; `provenance` goes into
// the header comment. Throws std::runtime_error on an unknown property value or on ranges that
// overlap (a code point with two classes the segmenter could not tell apart).
std::string generateGraphemeTable(const std::vector<PropertyRange>& breakProperties,
                                  const std::vector<PropertyRange>& emojiProperties,
                                  const std::string& provenance);

}  // namespace unicode_tables
