#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "toolkit/rendering/render_box.h"
#include "toolkit/text/font_collection.h"
#include "toolkit/text/paragraph.h"

namespace toolkit {

// Rich text laid out at the width it is allowed, each glyph painted in its span's colour. New
// spans with the same text only repaint: their colours do not reflow the text. Without fonts, or
// with a font size that is not positive and finite, it is as small as allowed and paints nothing.
class RenderParagraph final : public RenderBox {
 public:
  RenderParagraph(std::shared_ptr<const FontCollection> fonts, TextStyle style,
                  std::vector<TextSpan> spans);

  void setFonts(std::shared_ptr<const FontCollection> fonts);
  void setText(TextStyle style, std::vector<TextSpan> spans);
  // None until laid out with fonts.
  const Paragraph* paragraph() const { return _paragraph ? &*_paragraph : nullptr; }
  void paint(PaintingContext& context, Offset offset) override;

 protected:
  void performLayout() override;
  bool hitTestSelf(Offset position) override;

 private:
  std::shared_ptr<const FontCollection> _fonts;
  TextStyle _style;
  std::vector<TextSpan> _spans;
  std::optional<Paragraph> _paragraph;
  double _laidOutWidth = 0;
};

}  // namespace toolkit
