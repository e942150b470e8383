/*
 * Gives a childless render-object element child hooks that do nothing. It has no child elements to
 * visit, and calls to insert, move or remove a render child are ignored.
 */
#include "toolkit/widgets/framework/leaf_render_object_element.h"

namespace toolkit {

void LeafRenderObjectElement::visitChildren(const std::function<void(Element&)>& visitor) const {
  (void)visitor;
}

void LeafRenderObjectElement::insertRenderObjectChild(RenderBox& child, std::size_t slot) {
  (void)child;
  (void)slot;
}

void LeafRenderObjectElement::moveRenderObjectChild(RenderBox& child, std::size_t slot) {
  (void)child;
  (void)slot;
}

void LeafRenderObjectElement::removeRenderObjectChild(RenderBox& child) {
  (void)child;
}

}  // namespace toolkit
