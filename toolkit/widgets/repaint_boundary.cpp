/*
 * Creates the repaint-boundary render object, which takes no settings from the description.
 */
#include "toolkit/widgets/repaint_boundary.h"

#include "toolkit/rendering/render_repaint_boundary.h"

namespace toolkit {

std::shared_ptr<RenderBox> RepaintBoundary::createRenderObject(BuildContext& context) const {
  (void)context;
  return std::make_shared<RenderRepaintBoundary>();
}

}  // namespace toolkit
