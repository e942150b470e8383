/*
 * Turns the optional width and height into tight constraints on a RenderConstrainedBox, set when
 * it is created and set again on every update.
 */
#include "toolkit/widgets/sized_box.h"

#include "toolkit/rendering/render_constrained_box.h"

namespace toolkit {

std::shared_ptr<RenderBox> SizedBox::createRenderObject(BuildContext& context) const {
  (void)context;
  return std::make_shared<RenderConstrainedBox>(BoxConstraints::tightFor(_width, _height));
}

void SizedBox::updateRenderObject(BuildContext& context, RenderBox& renderObject) const {
  (void)context;
  // The cast relies on this render object having been made by createRenderObject above.
  static_cast<RenderConstrainedBox&>(renderObject)
      .setAdditionalConstraints(BoxConstraints::tightFor(_width, _height));
}

}  // namespace toolkit
