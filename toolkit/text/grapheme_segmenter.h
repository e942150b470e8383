#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/text/grapheme_property.h"

namespace toolkit {

// Finds where extended grapheme clusters (user-perceived characters) begin in a stream of code
// points fed one at a time, by the Unicode grapheme cluster boundary rules.
class GraphemeSegmenter {
 public:
  // Feeds the next code point; true when it begins a new cluster (always so for the first one).
  bool startsCluster(char32_t codePoint);

 private:
  bool breaksBefore(GraphemeProperty next) const;
  void remember(GraphemeProperty current);

  std::optional<GraphemeProperty> _previous;
  // The code points so far end in Extended_Pictographic Extend*.
  bool _afterPictographic = false;
  // The code points so far end in Extended_Pictographic Extend* ZWJ.
  bool _afterPictographicZwj = false;
  // The code points so far end in a run of regional indicators of odd length.
  bool _afterOddRegionalIndicators = false;
};

// The byte offsets where the clusters of `utf8` meet: 0, then the end of each cluster in order,
// so n clusters give n + 1 offsets and the empty text gives {0}. The first k clusters are
// utf8.substr(0, boundaries[k]). Malformed bytes read as U+FFFD (see decodeUtf8).
std::vector<std::size_t> graphemeBoundaries(std::string_view utf8);

// The clusters of `utf8` in order, each with its original bytes, so together they are `utf8`
// again; none for the empty text.
std::vector<std::string> splitGraphemes(std::string_view utf8);

}  // namespace toolkit
