/*
 * Builds a RenderConstrainedBox from the stored constraints and pushes them into it again on each
 * update.
 */
#include "toolkit/widgets/constrained_box.h"

#include "toolkit/rendering/render_constrained_box.h"

namespace toolkit {

std::shared_ptr<RenderBox> ConstrainedBox::createRenderObject(BuildContext& context) const {
  (void)context;
  return std::make_shared<RenderConstrainedBox>(_constraints);
}

void ConstrainedBox::updateRenderObject(BuildContext& context, RenderBox& renderObject) const {
  (void)context;
  // The cast assumes renderObject came from createRenderObject.
  static_cast<RenderConstrainedBox&>(renderObject).setAdditionalConstraints(_constraints);
}

}  // namespace toolkit
