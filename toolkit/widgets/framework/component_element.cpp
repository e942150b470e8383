/*
 * Owns one child element and keeps it in step with what build returns: mount builds at once,
 * performRebuild reconciles through updateChild, and slot moves and unmounting reach the child
 * too.
 */
#include "toolkit/widgets/framework/component_element.h"

#include "toolkit/widgets/framework/build_failure.h"
#include "toolkit/widgets/framework/error_placeholder.h"

namespace toolkit {

RenderBox* ComponentElement::renderObject() const {
  return _child ? _child->renderObject() : nullptr;
}

void ComponentElement::visitChildren(const std::function<void(Element&)>& visitor) const {
  if (_child) {
    visitor(*_child);
  }
}

void ComponentElement::mount(Element* parent, std::size_t slot, WidgetRef widget) {
  Element::mount(parent, slot, std::move(widget));
  firstBuild();
}

void ComponentElement::updateSlot(std::size_t slot) {
  Element::updateSlot(slot);
  if (_child) {
    setSlotOf(*_child, slot);
  }
}

void ComponentElement::firstBuild() {
  rebuild();
}

void ComponentElement::performRebuild() {
  // Clean before the build, so that a mark the build makes is kept.
  clearDirty();
  WidgetRef built;
  try {
    built = build();
  } catch (...) {
    reportBuildFailure(std::current_exception());
    built = ErrorPlaceholder::make();
  }
  try {
    updateChild(_child, built, slot());
  } catch (...) {
    reportBuildFailure(std::current_exception());
    replaceChildWithErrorPlaceholder();
  }
}

void ComponentElement::replaceChildWithErrorPlaceholder() {
  // The old child is unmounted before the placeholder mounts in the same slot.
  unmountChildElement();
  inflateInto(_child, ErrorPlaceholder::make(), slot());
}

void ComponentElement::unmountChildElement() {
  if (_child) {
    unmountChild(std::move(_child));
  }
}

void ComponentElement::unmount() {
  unmountChildElement();
  Element::unmount();
}

}  // namespace toolkit
