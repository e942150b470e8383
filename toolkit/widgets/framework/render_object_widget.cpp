/*
 * Defaults updateRenderObject to doing nothing, for descriptions whose render object never
 * changes.
 */
#include "toolkit/widgets/framework/render_object_widget.h"

namespace toolkit {

void RenderObjectWidget::updateRenderObject(BuildContext& context, RenderBox& renderObject) const {
  (void)context;
  (void)renderObject;
}

}  // namespace toolkit
