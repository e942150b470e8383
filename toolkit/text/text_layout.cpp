#include "toolkit/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "toolkit/foundation/errors.h"
#include "toolkit/text/grapheme_segmenter.h"
#include "toolkit/text/utf8.h"

namespace toolkit {
namespace {

// Rounding in the width sums must not push a line that fits exactly onto two lines.
constexpr double fitTolerance = 1e-6;

struct Character {
  char32_t codePoint = 0;
  std::size_t offset = 0;
  GlyphId glyph = 0;
  double advance = 0;
  double kerning = 0;         // against the character before it on the same line
  bool startsCluster = true;  // an overlong word may break before it
};

// Characters [start, end) of one line; `visibleEnd` leaves out the spaces the line ends in.
struct LineRange {
  std::size_t start = 0;
  std::size_t end = 0;
  std::size_t visibleEnd = 0;
};

bool isSpace(char32_t c) {
  return c == U' ';
}
bool isNewline(char32_t c) {
  return c == U'\n';
}

std::vector<Character> shape(const Font& font, double fontSize, std::string_view text) {
  std::vector<Character> characters;
  GraphemeSegmenter segmenter;
  std::size_t offset = 0;
  while (offset < text.size()) {
    const Utf8CodePoint decoded = decodeUtf8(text, offset);
    Character character;
    character.offset = offset;
    character.codePoint = decoded.value;
    character.startsCluster = segmenter.startsCluster(decoded.value);
    offset += decoded.length;
    if (!isNewline(character.codePoint)) {
      character.glyph = font.glyphFor(character.codePoint);
      character.advance = font.advance(character.glyph, fontSize);
      if (!characters.empty() && !isNewline(characters.back().codePoint)) {
        character.kerning = font.kerning(characters.back().glyph, character.glyph, fontSize);
      }
    }
    characters.push_back(character);
  }
  return characters;
}

class LineBreaker {
 public:
  LineBreaker(const std::vector<Character>& characters, double maxWidth)
      : _characters(characters), _maxWidth(maxWidth), _prefix(characters.size() + 1, 0.0) {
    for (std::size_t i = 0; i < characters.size(); ++i) {
      _prefix[i + 1] = _prefix[i] + characters[i].kerning + characters[i].advance;
    }
  }

  // The width of characters [start, end) set on one line: no kerning before the first.
  double width(std::size_t start, std::size_t end) const {
    if (end <= start) {
      return 0;
    }
    return _prefix[end] - _prefix[start] - _characters[start].kerning;
  }

  std::vector<LineRange> breakLines() const {
    std::vector<LineRange> lines;
    const std::size_t count = _characters.size();
    std::size_t start = 0;
    std::size_t visibleEnd = 0;
    bool hasWord = false;
    std::size_t i = 0;
    while (i < count) {
      const char32_t c = _characters[i].codePoint;
      if (isNewline(c)) {
        lines.push_back({start, i, hasWord ? visibleEnd : start});
        start = ++i;
        hasWord = false;
        continue;
      }
      if (isSpace(c)) {
        ++i;  // spaces count towards the width once a word follows them on the line
        continue;
      }
      const std::size_t wordEnd = endOfWord(i);
      if (hasWord && !fits(start, wordEnd)) {
        lines.push_back({start, i, visibleEnd});
        start = i;
        hasWord = false;
      }
      if (!hasWord) {
        start = breakOverlongWord(start, wordEnd, lines);
      }
      visibleEnd = wordEnd;
      hasWord = true;
      i = wordEnd;
    }
    lines.push_back({start, count, hasWord ? visibleEnd : start});
    return lines;
  }

 private:
  bool fits(std::size_t start, std::size_t end) const {
    return width(start, end) <= _maxWidth + fitTolerance;
  }

  std::size_t endOfWord(std::size_t i) const {
    while (i < _characters.size() && !isSpace(_characters[i].codePoint) &&
           !isNewline(_characters[i].codePoint)) {
      ++i;
    }
    return i;
  }

  bool mayBreakBefore(std::size_t i) const { return _characters[i].startsCluster; }

  // Puts as much of a word that starts a line as fits on each line, one character at least, and
  // returns where the rest of it (which fits) begins.
  std::size_t breakOverlongWord(std::size_t start, std::size_t wordEnd,
                                std::vector<LineRange>& lines) const {
    while (!fits(start, wordEnd)) {
      std::size_t cut = start + 1;
      while (cut < wordEnd && !mayBreakBefore(cut)) {
        ++cut;
      }
      for (std::size_t next = cut + 1; next < wordEnd && fits(start, next); ++next) {
        if (mayBreakBefore(next)) {
          cut = next;
        }
      }
      if (cut >= wordEnd) {
        break;  // a single character wider than the line stays whole
      }
      lines.push_back({start, cut, cut});
      start = cut;
    }
    return start;
  }

  const std::vector<Character>& _characters;
  double _maxWidth;
  std::vector<double> _prefix;
};

}  // namespace

TextLayout::TextLayout(std::shared_ptr<const Font> font, const TextStyle& style,
                       std::string_view text, double maxWidth)
    : _font(std::move(font)), _fontSize(style.fontSize) {
  if (!_font) {
    throw ArgumentError("Text layout needs a font");
  }
  if (!(_fontSize > 0) || !std::isfinite(_fontSize)) {
    throw ArgumentError("Invalid font size");
  }
  if (std::isnan(maxWidth)) {
    maxWidth = std::numeric_limits<double>::infinity();
  }
  const FontMetrics metrics = _font->metrics(_fontSize);
  double lineHeight = metrics.ascent + metrics.descent + metrics.lineGap;
  double baselineOffset = metrics.lineGap / 2 + metrics.ascent;
  if (style.height && *style.height > 0) {
    // The extra space of a taller line is shared out above and below in the font's proportions.
    lineHeight = *style.height * _fontSize;
    baselineOffset = lineHeight * metrics.ascent / (metrics.ascent + metrics.descent);
  }

  const std::vector<Character> characters = shape(*_font, _fontSize, text);
  const LineBreaker breaker(characters, std::max(0.0, maxWidth));
  for (const LineRange& range : breaker.breakLines()) {
    TextLine line;
    line.firstGlyph = _glyphs.size();
    line.top = static_cast<double>(_lines.size()) * lineHeight;
    line.baseline = line.top + baselineOffset;
    line.height = lineHeight;
    line.width = breaker.width(range.start, range.visibleEnd);
    double pen = 0;
    for (std::size_t i = range.start; i < range.end; ++i) {
      const Character& character = characters[i];
      if (i != range.start) {
        pen += character.kerning;
      }
      _glyphs.push_back(
          {character.glyph, {pen, line.baseline}, character.advance, character.offset});
      pen += character.advance;
    }
    line.glyphCount = _glyphs.size() - line.firstGlyph;
    _size.width = std::max(_size.width, line.width);
    _lines.push_back(line);
  }
  _size.height = static_cast<double>(_lines.size()) * lineHeight;
}

}  // namespace toolkit
