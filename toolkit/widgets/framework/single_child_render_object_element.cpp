/*
 * Keeps at most one child element for a render-object description and sets that child's render
 * object as the only child of a RenderBoxWithChild. The child is updated with slot 0 after every
 * mount and every new description. Its render object arrives through insertRenderObjectChild.
 */
#include "toolkit/widgets/framework/single_child_render_object_element.h"

#include "toolkit/rendering/render_box_with_child.h"
#include "toolkit/widgets/framework/single_child_render_object_widget.h"

namespace toolkit {

const WidgetRef& SingleChildRenderObjectElement::childWidget() const {
  return static_cast<const SingleChildRenderObjectWidget&>(widget()).child();
}

void SingleChildRenderObjectElement::visitChildren(
    const std::function<void(Element&)>& visitor) const {
  if (_child) {
    visitor(*_child);
  }
}

void SingleChildRenderObjectElement::mount(Element* parent, std::size_t slot, WidgetRef widget) {
  RenderObjectElement::mount(parent, slot, std::move(widget));
  // Runs after the base mount, so this render object exists before the child can insert into it.
  updateChild(_child, childWidget(), 0);
}

void SingleChildRenderObjectElement::update(WidgetRef newWidget) {
  RenderObjectElement::update(std::move(newWidget));
  updateChild(_child, childWidget(), 0);
}

void SingleChildRenderObjectElement::unmount() {
  if (_child) {
    unmountChild(std::move(_child));
  }
  RenderObjectElement::unmount();
}

void SingleChildRenderObjectElement::insertRenderObjectChild(RenderBox& child, std::size_t slot) {
  (void)slot;
  static_cast<RenderBoxWithChild&>(*renderObject()).setChild(&child);
}

// With one child there is no other position, so a move changes nothing.
void SingleChildRenderObjectElement::moveRenderObjectChild(RenderBox& child, std::size_t slot) {
  (void)child;
  (void)slot;
}

void SingleChildRenderObjectElement::removeRenderObjectChild(RenderBox& child) {
  auto& parent = static_cast<RenderBoxWithChild&>(*renderObject());
  // Clears only if this child is still the one set, so a newer child already set is kept.
  if (parent.child() == &child) {
    parent.setChild(nullptr);
  }
}

}  // namespace toolkit
