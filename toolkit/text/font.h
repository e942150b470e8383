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
  // Fails with a format error "Invalid font data" when the bytes hold no usable font. Meant for
  // the fonts the application ships: the parser trusts the offsets inside a file it accepted.
  static std::shared_ptr<const Font> fromBytes(Bytes bytes);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The glyph of a code point; 0, the font's missing-glyph symbol, when it has none.
  GlyphId glyphFor(char32_t codePoint) const;
  FontMetrics metrics(double fontSize) const;
  double advance(GlyphId glyph, double fontSize) const;
  // The adjustment of the distance between two glyphs that follow each other.
  double kerning(GlyphId left, GlyphId right, double fontSize) const;

  // The glyph's coverage at the pixel size, placed relative to its pen position on the baseline.
  AlphaMask rasterize(GlyphId glyph, double pixelSize) const;
  // The same, made once per glyph and pixel size and kept.
  const AlphaMask& glyphMask(GlyphId glyph, double pixelSize) const;

 private:
  struct Face;
  explicit Font(std::unique_ptr<Face> face);
  double scaleFor(double fontSize) const;

  std::unique_ptr<Face> _face;
  mutable GlyphCache _glyphCache;
};

}  // namespace toolkit
