#include "toolkit/text/grapheme_segmenter.h"

#include "toolkit/text/utf8.h"

namespace toolkit {
namespace {

using enum GraphemeProperty;

bool isControlOrNewline(GraphemeProperty property) {
  return property == control || property == cr || property == lf;
}

// GB6 to GB8: the jamo of one Hangul syllable stay together.
bool continuesHangulSyllable(GraphemeProperty previous, GraphemeProperty next) {
  switch (previous) {
    case hangulL:
      return next == hangulL || next == hangulV || next == hangulLv || next == hangulLvt;
    case hangulLv:
    case hangulV:
      return next == hangulV || next == hangulT;
    case hangulLvt:
    case hangulT:
      return next == hangulT;
    default:
      return false;
  }
}

}  // namespace

bool GraphemeSegmenter::startsCluster(char32_t codePoint) {
  const auto next = graphemePropertyOf(codePoint);
  const bool boundary = !_previous || breaksBefore(next);  // GB1: the text starts a cluster.
  remember(next);
  return boundary;
}

// The rules in their order of precedence: the first one that matches decides.
bool GraphemeSegmenter::breaksBefore(GraphemeProperty next) const {
  const auto previous = *_previous;
  if (previous == cr && next == lf) {  // GB3
    return false;
  }
  if (isControlOrNewline(previous) || isControlOrNewline(next)) {  // GB4, GB5
    return true;
  }
  if (continuesHangulSyllable(previous, next)) {  // GB6 to GB8
    return false;
  }
  if (next == extend || next == zwj || next == spacingMark) {  // GB9, GB9a
    return false;
  }
  if (previous == prepend) {  // GB9b
    return false;
  }
  // GB11: a ZWJ joins two pictographs into one emoji (the family, the rainbow flag) only when it
  // follows a pictograph, possibly with modifiers or variation selectors (Extend) in between. The
  // ZWJ itself already stuck to what precedes it by GB9, so only the pictograph after it is left.
  if (next == extendedPictographic && _afterPictographicZwj) {
    return false;
  }
  // GB12, GB13: regional indicators pair up into flags from the start of their run, so a third
  // one begins the next flag. An odd run so far means the next indicator completes a pair.
  if (next == regionalIndicator && _afterOddRegionalIndicators) {
    return false;
  }
  return true;  // GB999
}

void GraphemeSegmenter::remember(GraphemeProperty current) {
  _afterPictographicZwj = current == zwj && _afterPictographic;
  _afterPictographic = current == extendedPictographic || (current == extend && _afterPictographic);
  _afterOddRegionalIndicators = current == regionalIndicator && !_afterOddRegionalIndicators;
  _previous = current;
}

std::vector<std::size_t> graphemeBoundaries(std::string_view utf8) {
  std::vector<std::size_t> boundaries{0};
  GraphemeSegmenter segmenter;
  for (std::size_t offset = 0; offset < utf8.size();) {
    const auto codePoint = decodeUtf8(utf8, offset);
    if (segmenter.startsCluster(codePoint.value) && offset > 0) {
      boundaries.push_back(offset);
    }
    offset += codePoint.length;
  }
  if (!utf8.empty()) {
    boundaries.push_back(utf8.size());  // GB2: the text ends a cluster.
  }
  return boundaries;
}

std::vector<std::string> splitGraphemes(std::string_view utf8) {
  const auto boundaries = graphemeBoundaries(utf8);
  std::vector<std::string> clusters;
  clusters.reserve(boundaries.size() - 1);
  for (std::size_t index = 1; index < boundaries.size(); ++index) {
    clusters.emplace_back(
        utf8.substr(boundaries[index - 1], boundaries[index] - boundaries[index - 1]));
  }
  return clusters;
}

}  // namespace toolkit
