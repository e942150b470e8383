/*
 * Keeps a laid-out Paragraph cached and rebuilds it only when the fonts, layout-affecting text or
 * maximum width change. A change that only recolours patches the cached paragraph and repaints
 * without relayout.
 */
#include "toolkit/rendering/render_paragraph.h"

#include <cmath>

#include "toolkit/rendering/painting_context.h"

namespace toolkit {

RenderParagraph::RenderParagraph(std::shared_ptr<const FontCollection> fonts, TextStyle style,
                                 std::vector<TextSpan> spans)
    : _fonts(std::move(fonts)), _style(std::move(style)), _spans(std::move(spans)) {}

void RenderParagraph::setFonts(std::shared_ptr<const FontCollection> fonts) {
  if (fonts == _fonts) {
    return;
  }
  _fonts = std::move(fonts);
  // Dropping the cached paragraph makes performLayout rebuild it with the new fonts.
  _paragraph.reset();
  markNeedsLayout();
}

void RenderParagraph::setText(TextStyle style, std::vector<TextSpan> spans) {
  if (style == _style && spans == _spans) {
    return;
  }
  // Recolouring needs an existing paragraph, so before the first layout every change takes the
  // relayout path.
  if (_paragraph && _paragraph->canRecolor(style, spans)) {
    _paragraph = _paragraph->recolored(style, spans);
    _style = std::move(style);
    _spans = std::move(spans);
    markNeedsPaint();
    return;
  }
  _style = std::move(style);
  _spans = std::move(spans);
  _paragraph.reset();
  markNeedsLayout();
}

void RenderParagraph::performLayout() {
  // NaN, infinite, zero or negative font sizes all count as not drawable.
  const bool drawable = std::isfinite(_style.fontSize) && _style.fontSize > 0;
  if (!_fonts || _fonts->isEmpty() || !drawable) {
    _paragraph.reset();
    setSize(constraints().smallest());
    return;
  }
  const double maxWidth = constraints().maxWidth;
  // The paragraph is reused across layouts at the same maximum width. For example, laid out at 300
  // and then again at 300, it skips the rebuild; at 250 it rebuilds.
  if (!_paragraph || _laidOutWidth != maxWidth) {
    _paragraph.emplace(*_fonts, _style, _spans, maxWidth);
    _laidOutWidth = maxWidth;
  }
  setSize(constraints().constrain(_paragraph->size()));
}

void RenderParagraph::paint(PaintingContext& context, Offset offset) {
  if (_paragraph) {
    _paragraph->paint(context.canvas(), offset);
  }
}

bool RenderParagraph::hitTestSelf(Offset position) {
  (void)position;
  return true;
}

}  // namespace toolkit
