/*
 * Builds a RenderStack from the widget's alignment and clip, and copies both onto it again on
 * every update.
 */
#include "toolkit/widgets/stack.h"

#include "toolkit/rendering/render_stack.h"

namespace toolkit {

std::shared_ptr<RenderBox> Stack::createRenderObject(BuildContext& context) const {
  (void)context;
  return std::make_shared<RenderStack>(_alignment, _clip);
}

void Stack::updateRenderObject(BuildContext& context, RenderBox& renderObject) const {
  (void)context;
  // The cast relies on the render object having come from createRenderObject.
  auto& stack = static_cast<RenderStack&>(renderObject);
  stack.setAlignment(_alignment);
  stack.setClip(_clip);
}

}  // namespace toolkit
