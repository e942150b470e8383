/*
 * Renders the placeholder as a fresh RenderErrorBox with no settings taken from the widget.
 */
#include "toolkit/widgets/framework/error_placeholder.h"

#include "toolkit/rendering/render_error_box.h"

namespace toolkit {

std::shared_ptr<RenderBox> ErrorPlaceholder::createRenderObject(BuildContext& context) const {
  (void)context;
  return std::make_shared<RenderErrorBox>();
}

}  // namespace toolkit
