/*
 * Builds a RenderDecoratedBox from the stored decoration and, on each update, sets that decoration
 * on the render object already created.
 */
#include "toolkit/widgets/decorated_box.h"

#include "toolkit/rendering/render_decorated_box.h"

namespace toolkit {

std::shared_ptr<RenderBox> DecoratedBox::createRenderObject(BuildContext& context) const {
  (void)context;
  return std::make_shared<RenderDecoratedBox>(_decoration);
}

void DecoratedBox::updateRenderObject(BuildContext& context, RenderBox& renderObject) const {
  (void)context;
  static_cast<RenderDecoratedBox&>(renderObject).setDecoration(_decoration);
}

}  // namespace toolkit
