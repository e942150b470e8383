/*
 * Builds a paragraph by joining its spans' text into one string, laying that string out once, and
 * recording the byte offset where each span starts. Those offsets let a glyph's text offset be
 * mapped back to the span that holds it, and so to its colour. Recolouring reuses the finished
 * layout through the private constructor, and canRecolor makes sure the text and the style values
 * the layout reads still match. Painting walks the glyphs in order, skips transparent ones and
 * draws each glyph's mask.
 */
#include "toolkit/text/paragraph.h"

#include <algorithm>

#include "toolkit/foundation/errors.h"

namespace toolkit {

std::string Paragraph::joined(const std::vector<TextSpan>& spans) {
  std::string text;
  for (const TextSpan& span : spans) {
    text += span.text;
  }
  return text;
}

// Members are initialised in declaration order, so `_text` is joined from the moved-in `_spans`
// before `_layout` reads it; the initialisers must use the members because the parameters have
// been moved from.
Paragraph::Paragraph(const FontCollection& fonts, TextStyle style, std::vector<TextSpan> spans,
                     double maxWidth)
    : _style(std::move(style)),
      _spans(std::move(spans)),
      _text(joined(_spans)),
      _layout(fonts.resolve(_style.fontFamily), _style, _text, maxWidth) {
  indexSpans();
}

// Copies the text and the finished layout; only the style and spans are new, so the span starts
// are rebuilt for them.
Paragraph::Paragraph(const Paragraph& laidOut, TextStyle style, std::vector<TextSpan> spans)
    : _style(std::move(style)),
      _spans(std::move(spans)),
      _text(laidOut._text),
      _layout(laidOut._layout) {
  indexSpans();
}

// Example: spans "ab", "" and "cd" give starts 0, 2, 2.
void Paragraph::indexSpans() {
  std::size_t start = 0;
  for (const TextSpan& span : _spans) {
    _spanStarts.push_back(start);
    start += span.text.size();
  }
}

bool Paragraph::canRecolor(const TextStyle& style, const std::vector<TextSpan>& spans) const {
  return style.fontFamily == _style.fontFamily && style.fontSize == _style.fontSize &&
         style.fontWeight == _style.fontWeight && style.height == _style.height &&
         joined(spans) == _text;
}

Paragraph Paragraph::recolored(TextStyle style, std::vector<TextSpan> spans) const {
  if (!canRecolor(style, spans)) {
    throw ArgumentError("Recoloring needs the same text");
  }
  return Paragraph(*this, std::move(style), std::move(spans));
}

Color Paragraph::glyphColor(std::size_t glyphIndex) const {
  const std::size_t offset = _layout.glyphs().at(glyphIndex).textOffset;
  // The last span starting at or before the glyph's byte holds it; empty spans before it are
  // passed over because the next span starts at the same offset.
  const auto next = std::upper_bound(_spanStarts.begin(), _spanStarts.end(), offset);
  // With starts 0, 2, 2 and a glyph at offset 2, upper_bound points past all three, so index 2
  // ("cd") is chosen and the empty span is skipped.
  const auto& span = _spans[static_cast<std::size_t>(next - _spanStarts.begin()) - 1];
  return span.color.value_or(_style.color);
}

void Paragraph::paint(Canvas& canvas, Offset offset) const {
  const Font& font = *_layout.font();
  // Masks are rasterised at the font size times the device scale (14 × 2 = 28), while positions
  // stay in logical pixels.
  const double pixelSize = _layout.fontSize() * canvas.deviceScale();
  const auto& glyphs = _layout.glyphs();
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const Color color = glyphColor(i);
    if (color.isTransparent()) {
      continue;
    }
    const AlphaMask& mask = font.glyphMask(glyphs[i].glyph, pixelSize);
    canvas.drawAlphaMask(mask, offset + glyphs[i].position, color);
  }
}

}  // namespace toolkit
