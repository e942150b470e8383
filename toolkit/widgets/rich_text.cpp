/*
 * Creates the paragraph render object from the enclosing FontScope's fonts plus the style and
 * spans. On update it sets both the fonts and the text again.
 */
#include "toolkit/widgets/rich_text.h"

#include "toolkit/rendering/render_paragraph.h"
#include "toolkit/widgets/font_scope.h"

namespace toolkit {

std::shared_ptr<RenderBox> RichText::createRenderObject(BuildContext& context) const {
  return std::make_shared<RenderParagraph>(FontScope::of(context), _style, _spans);
}

void RichText::updateRenderObject(BuildContext& context, RenderBox& renderObject) const {
  auto& paragraph = static_cast<RenderParagraph&>(renderObject);
  paragraph.setFonts(FontScope::of(context));
  paragraph.setText(_style, _spans);
}

}  // namespace toolkit
