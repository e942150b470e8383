/*
 * Creates a RenderCustomPaint from the painter and preferred size, and on update sets both on the
 * existing render object, painter first.
 */
#include "toolkit/widgets/custom_paint.h"

#include "toolkit/rendering/render_custom_paint.h"

namespace toolkit {

std::shared_ptr<RenderBox> CustomPaint::createRenderObject(BuildContext& context) const {
  (void)context;
  return std::make_shared<RenderCustomPaint>(_painter, _size);
}

void CustomPaint::updateRenderObject(BuildContext& context, RenderBox& renderObject) const {
  (void)context;
  // The cast assumes renderObject came from createRenderObject.
  auto& box = static_cast<RenderCustomPaint&>(renderObject);
  box.setPainter(_painter);
  box.setPreferredSize(_size);
}

}  // namespace toolkit
