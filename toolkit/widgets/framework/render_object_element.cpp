/*
 * Gives an element its own render object. It is made on mount, updated in place on each new
 * description or rebuild, and linked into the render object of the nearest ancestor element that
 * has one. That ancestor is found once on mount and remembered; slot moves and removal go to it.
 * The nearest parent-data element between the two applies its data right after the insert.
 */
#include "toolkit/widgets/framework/render_object_element.h"

#include "toolkit/widgets/framework/parent_data_element.h"
#include "toolkit/widgets/framework/render_object_widget.h"

namespace toolkit {

const RenderObjectWidget& RenderObjectElement::renderObjectWidget() const {
  return static_cast<const RenderObjectWidget&>(widget());
}

void RenderObjectElement::mount(Element* parent, std::size_t slot, WidgetRef widget) {
  Element::mount(parent, slot, std::move(widget));
  // Made after the base mount, so the description is in place when createRenderObject gets this
  // element as context.
  _renderObject = renderObjectWidget().createRenderObject(*this);
  attachRenderObject(slot);
  clearDirty();
}

void RenderObjectElement::update(WidgetRef newWidget) {
  Element::update(std::move(newWidget));
  renderObjectWidget().updateRenderObject(*this, *_renderObject);
  clearDirty();
}

void RenderObjectElement::performRebuild() {
  renderObjectWidget().updateRenderObject(*this, *_renderObject);
  clearDirty();
}

void RenderObjectElement::updateSlot(std::size_t slot) {
  Element::updateSlot(slot);
  // Before attachment, or with no render ancestor, there is no one to tell.
  if (_attached && _ancestorRenderObjectElement != nullptr) {
    _ancestorRenderObjectElement->moveRenderObjectChild(*_renderObject, slot);
  }
}

void RenderObjectElement::unmount() {
  // Detach comes first, while the render object still exists; the render object is released only
  // after the base unmount.
  detachRenderObject();
  Element::unmount();
  _renderObject.reset();
}

void RenderObjectElement::attachRenderObject(std::size_t slot) {
  ParentDataElement* parentData = nullptr;
  // Stops at the first render ancestor, so parent-data elements above it are never seen.
  for (Element* ancestor = parent(); ancestor != nullptr; ancestor = ancestor->parent()) {
    if (auto* renderAncestor = dynamic_cast<RenderObjectElement*>(ancestor)) {
      _ancestorRenderObjectElement = renderAncestor;
      break;
    }
    // Only the nearest parent-data element is kept.
    if (parentData == nullptr) {
      parentData = dynamic_cast<ParentDataElement*>(ancestor);
    }
  }
  if (_ancestorRenderObjectElement != nullptr) {
    _ancestorRenderObjectElement->insertRenderObjectChild(*_renderObject, slot);
  }
  // Set even when no render ancestor exists.
  _attached = true;
  if (parentData != nullptr) {
    parentData->applyParentData(*_renderObject);
  }
}

void RenderObjectElement::detachRenderObject() {
  // With no attachment, no ancestor or no render object there is nothing to remove; the fields are
  // reset either way.
  if (_attached && _ancestorRenderObjectElement != nullptr && _renderObject) {
    _ancestorRenderObjectElement->removeRenderObjectChild(*_renderObject);
  }
  _attached = false;
  _ancestorRenderObjectElement = nullptr;
}

}  // namespace toolkit
