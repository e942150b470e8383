/*
 * Creates a RenderPositionedBox from the widget's alignment and factors, and pushes the same three
 * values onto that box whenever the widget is updated.
 */
#include "toolkit/widgets/align.h"

#include "toolkit/rendering/render_positioned_box.h"

namespace toolkit {

std::shared_ptr<RenderBox> Align::createRenderObject(BuildContext& context) const {
  (void)context;
  return std::make_shared<RenderPositionedBox>(_alignment, _widthFactor, _heightFactor);
}

void Align::updateRenderObject(BuildContext& context, RenderBox& renderObject) const {
  (void)context;
  // Assumes the box came from createRenderObject.
  auto& box = static_cast<RenderPositionedBox&>(renderObject);
  box.setAlignment(_alignment);
  box.setWidthFactor(_widthFactor);
  box.setHeightFactor(_heightFactor);
}

}  // namespace toolkit
