#pragma once

#include <memory>

#include "toolkit/foundation/bytes.h"
#include "toolkit/painting/alpha_mask.h"
#include "toolkit/text/glyph_cache.h"

namespace toolkit {

using GlyphId = int;

// Vertical metrics at one font size, in pixels: ascent above and descent below the baseline
// (both positive), and the gap the font asks for between lines.
struct FontMetrics {
  double ascent = 0;
  double descent = 0;
  double lineGap = 0;
};

// A TrueType or OpenType (CFF) font loaded from bytes. Sizes are em sizes in pixels. Fonts are
// shared between paragraphs; they are used on the UI loop only, which is what lets the glyph
// cache inside a const font fill up as glyphs are drawn.
class Font {
 public:
  // Fails with a format error "Invalid font data" when the bytes hold no usable font: one in a
  // format the parser does not read, or one that FontFileCheck finds damaged (an offset or a
  // length that leads outside its table, a glyph that would cost too much to draw). The parser
  // itself trusts the offsets it follows, so no file reaches it unchecked.
  static std::shared_ptr<const Font> fromBytes(Bytes bytes);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The glyph of a code point; 0, the font's missing-glyph symbol, when it has none.
  GlyphId glyphFor(char32_t codePoint) const;
  FontMetrics metrics(double fontSize) const;
  // A glyph the font does not have advances by 0, kerns by 0 and draws nothing.
  double advance(GlyphId glyph, double fontSize) const;
  // The adjustment of the distance between two glyphs that follow each other.
  double kerning(GlyphId left, GlyphId right, double fontSize) const;

  // The glyph's coverage at the pixel size, placed relative to its pen position on the baseline.
  // A glyph more than 4 em wide or high draws nothing.
  AlphaMask rasterize(GlyphId glyph, double pixelSize) const;
  // The same, made once per glyph and pixel size and kept.
  const AlphaMask& glyphMask(GlyphId glyph, double pixelSize) const;

 private:
  struct Face;
  explicit Font(std::unique_ptr<Face> face);
  bool hasGlyph(GlyphId glyph) const;
  double scaleFor(double fontSize) const;

  std::unique_ptr<Face> _face;
  mutable GlyphCache _glyphCache;
};

}  // namespace toolkit
