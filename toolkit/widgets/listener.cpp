/*
 * Builds the pointer-listening render object from the handlers and the hit-test behaviour, and on
 * update sets both on the existing render object.
 */
#include "toolkit/widgets/listener.h"

namespace toolkit {

std::shared_ptr<RenderBox> Listener::createRenderObject(BuildContext& context) const {
  (void)context;
  return std::make_shared<RenderPointerListener>(_handlers, _behavior);
}

void Listener::updateRenderObject(BuildContext& context, RenderBox& renderObject) const {
  (void)context;
  auto& listener = static_cast<RenderPointerListener&>(renderObject);
  listener.setHandlers(_handlers);
  listener.setBehavior(_behavior);
}

}  // namespace toolkit
