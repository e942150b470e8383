/*
 * Creates the render view from the stored view configuration, and on update passes the new
 * configuration to the same render view.
 */
#include "toolkit/widgets/hosting/root_widget.h"

#include "toolkit/rendering/render_view.h"

namespace toolkit {

std::shared_ptr<RenderBox> RootWidget::createRenderObject(BuildContext& context) const {
  (void)context;
  return std::make_shared<RenderView>(_configuration);
}

void RootWidget::updateRenderObject(BuildContext& context, RenderBox& renderObject) const {
  (void)context;
  static_cast<RenderView&>(renderObject).setConfiguration(_configuration);
}

}  // namespace toolkit
