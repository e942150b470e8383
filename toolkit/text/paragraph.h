#pragma once

#include <string>
#include <vector>

#include "toolkit/painting/canvas.h"
#include "toolkit/text/font_collection.h"
#include "toolkit/text/text_layout.h"
#include "toolkit/text/text_span.h"
#include "toolkit/text/text_style.h"

namespace toolkit {

// Rich text: spans of one style that differ in colour, laid out as one text. The layout sees the
// spans' text joined and never their colours, so moving the boundary between a visible and a
// transparent span (typing a line out) changes what is painted and nothing else.
class Paragraph {
 public:
  // Lays the spans out at `maxWidth` in the font the collection gives for the style's family.
  Paragraph(const FontCollection& fonts, TextStyle style, std::vector<TextSpan> spans,
            double maxWidth);

  // Whether `recolored` can take these spans and style: the same text and the same layout
  // values of the style, whatever their colours.
  bool canRecolor(const TextStyle& style, const std::vector<TextSpan>& spans) const;
  // This layout painted in the colours of `style` and `spans`, without laying the text out
  // again. Fails with an argument error "Recoloring needs the same text" unless `canRecolor`.
  Paragraph recolored(TextStyle style, std::vector<TextSpan> spans) const;

  const TextLayout& layout() const { return _layout; }
  Size size() const { return _layout.size(); }
  const std::string& text() const { return _text; }
  // The colour the glyph at `glyphIndex` is painted in.
  Color glyphColor(std::size_t glyphIndex) const;

  // Paints every glyph in its span's colour with the layout's top-left corner at `offset`.
  // Glyphs are rasterised for the canvas's device scale.
  void paint(Canvas& canvas, Offset offset) const;

 private:
  Paragraph(const Paragraph& laidOut, TextStyle style, std::vector<TextSpan> spans);
  static std::string joined(const std::vector<TextSpan>& spans);
  void indexSpans();

  TextStyle _style;
  std::vector<TextSpan> _spans;
  std::string _text;
  std::vector<std::size_t> _spanStarts;  // byte offset of each span in `_text`
  TextLayout _layout;
};

}  // namespace toolkit
