/*
 * Creates the padding render object from the insets, and on update hands the new insets to the
 * same render object.
 */
#include "toolkit/widgets/padding.h"

#include "toolkit/rendering/render_padding.h"

namespace toolkit {

std::shared_ptr<RenderBox> Padding::createRenderObject(BuildContext& context) const {
  (void)context;
  return std::make_shared<RenderPadding>(_padding);
}

void Padding::updateRenderObject(BuildContext& context, RenderBox& renderObject) const {
  (void)context;
  static_cast<RenderPadding&>(renderObject).setPadding(_padding);
}

}  // namespace toolkit
