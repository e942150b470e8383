#include "toolkit/widgets/framework/multi_child_render_object_element.h"

#include <optional>

#include "toolkit/widgets/framework/multi_child_render_object_widget.h"
#include "toolkit/widgets/rendering/render_box_with_children.h"

namespace toolkit {

namespace {

// The old child a new description takes over: the one with an equal key, or for an unkeyed
// description the unkeyed child at the same position.
std::optional<std::size_t> findMatch(const std::vector<std::unique_ptr<Element>>& old,
                                     const std::vector<bool>& taken, const Widget& widget,
                                     std::size_t position) {
  if (widget.key()) {
    for (std::size_t i = 0; i < old.size(); ++i) {
      if (!taken[i] && old[i]->widget().key() && Widget::canUpdate(old[i]->widget(), widget)) {
        return i;
      }
    }
    return std::nullopt;
  }
  if (position < old.size() && !taken[position] && !old[position]->widget().key() &&
      Widget::canUpdate(old[position]->widget(), widget)) {
    return position;
  }
  return std::nullopt;
}

}  // namespace

const std::vector<WidgetRef>& MultiChildRenderObjectElement::childWidgets() const {
  return static_cast<const MultiChildRenderObjectWidget&>(widget()).children();
}

void MultiChildRenderObjectElement::visitChildren(
    const std::function<void(Element&)>& visitor) const {
  for (const auto& child : _children) {
    visitor(*child);
  }
}

void MultiChildRenderObjectElement::mount(Element* parent, std::size_t slot, WidgetRef widget) {
  RenderObjectElement::mount(parent, slot, std::move(widget));
  updateChildren();
}

void MultiChildRenderObjectElement::update(WidgetRef newWidget) {
  RenderObjectElement::update(std::move(newWidget));
  updateChildren();
}

void MultiChildRenderObjectElement::updateChildren() {
  const std::vector<WidgetRef>& widgets = childWidgets();
  std::vector<std::unique_ptr<Element>> old = std::move(_children);
  _children.clear();
  std::vector<bool> taken(old.size(), false);
  std::vector<std::optional<std::size_t>> matches;
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    matches.push_back(findMatch(old, taken, *widgets[i], i));
    if (matches.back()) {
      taken[*matches.back()] = true;
    }
  }
  // Children without a successor leave first, so that a global key they carry is free again.
  for (std::size_t i = 0; i < old.size(); ++i) {
    if (!taken[i]) {
      unmountChild(std::move(old[i]));
    }
  }
  _updatingChildren = true;
  try {
    for (std::size_t i = 0; i < widgets.size(); ++i) {
      if (matches[i]) {
        _children.push_back(std::move(old[*matches[i]]));
      } else {
        _children.emplace_back();
      }
      updateChild(_children.back(), widgets[i], i);
    }
  } catch (...) {
    // Keep everything still mounted, so that unmounting this element reaches it.
    for (auto& element : old) {
      if (element) {
        _children.push_back(std::move(element));
      }
    }
    std::erase(_children, nullptr);
    _updatingChildren = false;
    syncRenderChildren();
    throw;
  }
  std::erase(_children, nullptr);
  _updatingChildren = false;
  syncRenderChildren();
}

void MultiChildRenderObjectElement::unmount() {
  for (auto& child : _children) {
    unmountChild(std::move(child));
  }
  _children.clear();
  RenderObjectElement::unmount();
}

void MultiChildRenderObjectElement::syncRenderChildren() {
  std::vector<RenderBox*> renderChildren;
  for (const auto& child : _children) {
    if (RenderBox* renderChild = child->renderObject()) {
      renderChildren.push_back(renderChild);
    }
  }
  static_cast<RenderBoxWithChildren&>(*renderObject()).setChildren(renderChildren);
}

void MultiChildRenderObjectElement::insertRenderObjectChild(RenderBox& child, std::size_t slot) {
  (void)child;
  (void)slot;
  if (!_updatingChildren) {
    syncRenderChildren();
  }
}

void MultiChildRenderObjectElement::moveRenderObjectChild(RenderBox& child, std::size_t slot) {
  insertRenderObjectChild(child, slot);
}

void MultiChildRenderObjectElement::removeRenderObjectChild(RenderBox& child) {
  static_cast<RenderBoxWithChildren&>(*renderObject()).removeChild(child);
}

}  // namespace toolkit
