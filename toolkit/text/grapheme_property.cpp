#include "toolkit/text/grapheme_property.h"

#include <algorithm>

namespace toolkit {

GraphemeProperty graphemePropertyOf(char32_t codePoint) {
  const auto ranges = graphemePropertyRanges();
  // The first range that starts past the code point; the one before it is the only candidate.
  const auto after = std::upper_bound(
      ranges.begin(), ranges.end(), codePoint,
      [](char32_t value, const GraphemePropertyRange& range) { return value < range.first; });
  if (after == ranges.begin()) {
    return GraphemeProperty::other;
  }
  const auto& candidate = *(after - 1);
  return codePoint <= candidate.last ? candidate.property : GraphemeProperty::other;
}

}  // namespace toolkit
