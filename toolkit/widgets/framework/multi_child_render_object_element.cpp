/*
 * Keeps a list of child elements in step with a description's list of children, reusing old
 * elements where matchChildren pairs them and making new ones elsewhere. After each pass, the
 * render object's child list is rebuilt whole from the child elements in order. Inserts from
 * descendants during the pass skip the sync, because `_updatingChildren` is set and the final sync
 * covers them. If a child update throws, every element still held is kept as a child, so a later
 * unmount reaches it.
 */
#include "toolkit/widgets/framework/multi_child_render_object_element.h"

#include <optional>

#include "toolkit/rendering/render_box_with_children.h"
#include "toolkit/widgets/framework/multi_child_render_object_widget.h"

namespace toolkit {

namespace {

// The old child each new description takes over. From the top, and then from the bottom, old and
// new children pair up while `Widget::canUpdate` allows; in between, a keyed description takes
// the old child with an equal key and an unkeyed one gets a new element.
std::vector<std::optional<std::size_t>> matchChildren(
    const std::vector<std::unique_ptr<Element>>& old, const std::vector<WidgetRef>& widgets) {
  // One entry per new description, absent where no old child is reused. Example: old [A,B,C,D],
  // new [A,X,C,D] with X unkeyed and not accepted by canUpdate for B gives [0,none,2,3], so B is
  // unmounted.
  std::vector<std::optional<std::size_t>> matches(widgets.size());
  std::size_t top = 0;
  while (top < old.size() && top < widgets.size() &&
         Widget::canUpdate(old[top]->widget(), *widgets[top])) {
    matches[top] = top;
    ++top;
  }
  std::size_t oldEnd = old.size();
  std::size_t newEnd = widgets.size();
  // Stops at `top` so the bottom run never reuses an old child already matched from the top.
  while (oldEnd > top && newEnd > top &&
         Widget::canUpdate(old[oldEnd - 1]->widget(), *widgets[newEnd - 1])) {
    --oldEnd;
    --newEnd;
    // Decremented first, so both ends point at the pair just accepted.
    matches[newEnd] = oldEnd;
  }
  std::vector<bool> taken(old.size(), false);
  for (std::size_t i = top; i < newEnd; ++i) {
    if (!widgets[i]->key()) {
      continue;
    }
    for (std::size_t j = top; j < oldEnd; ++j) {
      // The first untaken old child in the middle that canUpdate accepts; indices outside
      // `top..oldEnd` were matched already and are never scanned here.
      if (!taken[j] && Widget::canUpdate(old[j]->widget(), *widgets[i])) {
        matches[i] = j;
        taken[j] = true;
        break;
      }
    }
  }
  return matches;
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
  // A moved-from vector is valid but not surely empty; clear makes it empty before the pushes
  // below.
  _children.clear();
  const std::vector<std::optional<std::size_t>> matches = matchChildren(old, widgets);
  // Old indices claimed by some new description; the rest have no successor.
  std::vector<bool> taken(old.size(), false);
  for (const auto& match : matches) {
    if (match) {
      taken[*match] = true;
    }
  }
  // Children without a successor leave first, so that a global key they carry is free again.
  for (std::size_t i = 0; i < old.size(); ++i) {
    if (!taken[i]) {
      unmountChild(std::move(old[i]));
    }
  }
  // While set, insertRenderObjectChild skips syncing, and the one sync after the loop covers all
  // inserts.
  _updatingChildren = true;
  try {
    for (std::size_t i = 0; i < widgets.size(); ++i) {
      if (matches[i]) {
        // Leaves a null in `old`, which the catch below skips.
        _children.push_back(std::move(old[*matches[i]]));
      } else {
        _children.emplace_back();
      }
      // The slot is the new index; an entry still null afterwards is erased below.
      updateChild(_children.back(), widgets[i], i);
    }
  } catch (...) {
    // Keep everything still mounted, so that unmounting this element reaches it.
    for (auto& element : old) {
      if (element) {
        // Appended after the children already updated.
        _children.push_back(std::move(element));
      }
    }
    std::erase(_children, nullptr);
    _updatingChildren = false;
    // Synced on failure too, so the render list matches the children that remain.
    syncRenderChildren();
    throw;
  }
  std::erase(_children, nullptr);
  _updatingChildren = false;
  syncRenderChildren();
}

void MultiChildRenderObjectElement::unmount() {
  // Children go before the base detaches and releases this element's own render object.
  for (auto& child : _children) {
    unmountChild(std::move(child));
  }
  _children.clear();
  RenderObjectElement::unmount();
}

void MultiChildRenderObjectElement::syncRenderChildren() {
  std::vector<RenderBox*> renderChildren;
  for (const auto& child : _children) {
    // Children whose renderObject() is null contribute nothing.
    if (RenderBox* renderChild = child->renderObject()) {
      renderChildren.push_back(renderChild);
    }
  }
  static_cast<RenderBoxWithChildren&>(*renderObject()).setChildren(renderChildren);
}

void MultiChildRenderObjectElement::insertRenderObjectChild(RenderBox& child, std::size_t slot) {
  (void)child;
  (void)slot;
  // Outside the child loop of updateChildren the render list is rebuilt at once; child and slot
  // are unused because order is read from `_children`.
  if (!_updatingChildren) {
    syncRenderChildren();
  }
}

void MultiChildRenderObjectElement::moveRenderObjectChild(RenderBox& child, std::size_t slot) {
  // A move is handled as an insert; both rebuild the list from `_children`.
  insertRenderObjectChild(child, slot);
}

void MultiChildRenderObjectElement::removeRenderObjectChild(RenderBox& child) {
  // Acts at once, even while `_updatingChildren` is set.
  static_cast<RenderBoxWithChildren&>(*renderObject()).removeChild(child);
}

}  // namespace toolkit
