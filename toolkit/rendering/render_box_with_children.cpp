/*
 * Keeps an ordered list of children and reconciles it with a replacement list. Children that left
 * are dropped before the new ones are adopted, so a child in both lists keeps its parent link and
 * attachment.
 */
#include "toolkit/rendering/render_box_with_children.h"

#include <algorithm>

namespace toolkit {

void RenderBoxWithChildren::setChildren(const std::vector<RenderBox*>& children) {
  if (children == _children) {
    return;
  }
  auto contains = [](const std::vector<RenderBox*>& list, RenderBox* child) {
    return std::find(list.begin(), list.end(), child) != list.end();
  };
  // The old list is kept apart so that both directions of membership can be checked.
  const std::vector<RenderBox*> previous = std::move(_children);
  _children = children;
  for (RenderBox* child : previous) {
    if (!contains(children, child)) {
      dropChild(*child);
    }
  }
  for (RenderBox* child : children) {
    if (!contains(previous, child)) {
      adoptChild(*child);
    }
  }
  // Marked even when only the order changed, for example from [A, B] to [B, A], since then no
  // child is adopted or dropped to raise a mark.
  markNeedsLayout();
}

void RenderBoxWithChildren::removeChild(RenderBox& child) {
  auto found = std::find(_children.begin(), _children.end(), &child);
  // Removing a child that is not in the list does nothing.
  if (found == _children.end()) {
    return;
  }
  _children.erase(found);
  dropChild(child);
}

void RenderBoxWithChildren::visitChildren(const std::function<void(RenderBox&)>& visitor) const {
  for (RenderBox* child : _children) {
    visitor(*child);
  }
}

}  // namespace toolkit
