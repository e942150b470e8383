/*
 * Writes this description's edges and size into the child's stack parent data, and asks the parent
 * to lay out again only when some value changed.
 */
#include "toolkit/widgets/positioned.h"

#include "toolkit/rendering/render_box.h"
#include "toolkit/rendering/stack_parent_data.h"

namespace toolkit {

void Positioned::applyParentData(RenderBox& renderObject) const {
  auto& data = renderObject.ensureParentData<StackParentData>();
  const bool changed = data.left != _left || data.top != _top || data.right != _right ||
                       data.bottom != _bottom || data.width != _width || data.height != _height;
  // Rebuilding with identical values returns here without marking layout; clearing a field to
  // nullopt still counts as a change.
  if (!changed) {
    return;
  }
  data.left = _left;
  data.top = _top;
  data.right = _right;
  data.bottom = _bottom;
  data.width = _width;
  data.height = _height;
  // The parent is marked because it places its children from this data; a render object with no
  // parent yet has nothing to mark.
  if (RenderBox* parent = renderObject.parent()) {
    parent->markNeedsLayout();
  }
}

}  // namespace toolkit
