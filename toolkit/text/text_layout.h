#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "toolkit/foundation/geometry.h"
#include "toolkit/text/font.h"
#include "toolkit/text/text_style.h"

namespace toolkit {

// A glyph placed by a layout: `position` is its pen position on the baseline in logical pixels,
// `textOffset` the byte offset in the text of the character it shows.
struct PositionedGlyph {
  GlyphId glyph = 0;
  Offset position;
  double advance = 0;
  std::size_t textOffset = 0;

  bool operator==(const PositionedGlyph&) const = default;
};

// One line of a layout: its glyphs are `glyphCount` glyphs from `firstGlyph`. `width` ends at the
// last glyph that is not a space (spaces at a wrap hang past it).
struct TextLine {
  std::size_t firstGlyph = 0;
  std::size_t glyphCount = 0;
  double width = 0;
  double top = 0;
  double baseline = 0;
  double height = 0;

  bool operator==(const TextLine&) const = default;
};

// UTF-8 text laid out in one font: glyphs with their advances and kerning, wrapped greedily at
// spaces to fit `maxWidth` (a word wider than that breaks between grapheme clusters; "\n" breaks
// a line), every line as high as the style's line height. The result depends on the text, the
// font and the style's size and line height alone.
class TextLayout {
 public:
  TextLayout(std::shared_ptr<const Font> font, const TextStyle& style, std::string_view text,
             double maxWidth);

  const std::shared_ptr<const Font>& font() const { return _font; }
  double fontSize() const { return _fontSize; }
  const std::vector<PositionedGlyph>& glyphs() const { return _glyphs; }
  const std::vector<TextLine>& lines() const { return _lines; }
  // The widest line's width and the height of all lines.
  Size size() const { return _size; }

 private:
  std::shared_ptr<const Font> _font;
  double _fontSize;
  std::vector<PositionedGlyph> _glyphs;
  std::vector<TextLine> _lines;
  Size _size;
};

}  // namespace toolkit
