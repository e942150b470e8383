/*
 * Lays out in two passes. Unpositioned children are laid out first, loosely, to fix the stack's
 * size; then every child is placed, with positioned ones sized from their edges against that size.
 * Layout records whether any child lands outside the bounds, and paint clips only then. Children
 * paint first to last and are hit-tested last to first.
 */
#include "toolkit/rendering/render_stack.h"

#include <algorithm>

#include "toolkit/rendering/painting_context.h"
#include "toolkit/rendering/stack_parent_data.h"

namespace toolkit {

namespace {
const StackParentData& stackDataOf(const RenderBox& child) {
  // A child without StackParentData is treated as unpositioned through this shared empty record.
  static const StackParentData unpositioned;
  const auto* data = dynamic_cast<const StackParentData*>(child.parentData());
  return data != nullptr ? *data : unpositioned;
}
}  // namespace

void RenderStack::setAlignment(Alignment alignment) {
  if (alignment == _alignment) {
    return;
  }
  _alignment = alignment;
  markNeedsLayout();
}

void RenderStack::setClip(Clip clip) {
  if (clip == _clip) {
    return;
  }
  _clip = clip;
  markNeedsPaint();
}

void RenderStack::setupParentData(RenderBox& child) {
  child.ensureParentData<StackParentData>();
}

void RenderStack::performLayout() {
  bool hasUnpositioned = false;
  double width = constraints().minWidth;
  double height = constraints().minHeight;
  const BoxConstraints loose = constraints().loosen();
  for (RenderBox* child : children()) {
    if (stackDataOf(*child).isPositioned()) {
      continue;
    }
    hasUnpositioned = true;
    child->layout(loose, ParentUsesSize::yes);
    width = std::max(width, child->size().width);
    height = std::max(height, child->size().height);
  }
  // With only positioned children, or none at all, nothing gives a size, so the stack takes the
  // largest allowed.
  setSize(hasUnpositioned ? constraints().constrain({width, height}) : constraints().biggest());

  _hasVisualOverflow = false;
  for (RenderBox* child : children()) {
    const StackParentData& data = stackDataOf(*child);
    if (data.isPositioned()) {
      // Positioned children are laid out only here, after the stack's size is known, because their
      // edges are measured from it.
      layoutPositionedChild(*child, data);
    } else {
      child->setOffset(_alignment.inscribe(size(), child->size()));
    }
    const Rect placed = Rect::fromLTWH(child->offset().dx, child->offset().dy, child->size().width,
                                       child->size().height);
    // Any edge past the stack marks overflow; for example, a child placed at left -10.
    if (placed.left < 0 || placed.top < 0 || placed.right > size().width ||
        placed.bottom > size().height) {
      _hasVisualOverflow = true;
    }
  }
}

void RenderStack::layoutPositionedChild(RenderBox& child, const StackParentData& data) {
  BoxConstraints childConstraints;
  if (data.left && data.right) {
    // The width is made tight from the gap between the edges. For a stack 200 wide with left 20
    // and right 30, the width is 150; a negative gap clamps to 0.
    childConstraints.minWidth = childConstraints.maxWidth =
        std::max(0.0, size().width - *data.right - *data.left);
  } else if (data.width) {
    childConstraints.minWidth = childConstraints.maxWidth = *data.width;
  }
  if (data.top && data.bottom) {
    childConstraints.minHeight = childConstraints.maxHeight =
        std::max(0.0, size().height - *data.bottom - *data.top);
  } else if (data.height) {
    childConstraints.minHeight = childConstraints.maxHeight = *data.height;
  }
  child.layout(childConstraints, ParentUsesSize::yes);
  const Offset aligned = _alignment.inscribe(size(), child.size());
  // Left wins over right. With only right, the child ends that far from the stack's right edge:
  // 200 - 30 - 50 = 120. With neither, the alignment's x is used.
  const double x = data.left    ? *data.left
                   : data.right ? size().width - *data.right - child.size().width
                                : aligned.dx;
  const double y = data.top      ? *data.top
                   : data.bottom ? size().height - *data.bottom - child.size().height
                                 : aligned.dy;
  child.setOffset({x, y});
}

void RenderStack::paint(PaintingContext& context, Offset offset) {
  // Without overflow nothing reaches past the bounds, so the clip layer is skipped.
  if (_clip == Clip::none || !_hasVisualOverflow) {
    paintChildren(context, offset);
    return;
  }
  context.pushClipRect(Rect::fromLTWH(offset.dx, offset.dy, size().width, size().height),
                       [&] { paintChildren(context, offset); });
}

void RenderStack::paintChildren(PaintingContext& context, Offset offset) {
  for (RenderBox* child : children()) {
    context.paintChild(*child, offset + child->offset());
  }
}

bool RenderStack::hitTestChildren(HitTestResult& result, Offset position) {
  const auto& list = children();
  // Reverse order tests the last-painted, topmost child first. The first hit stops the search, so
  // children beneath it are not hit.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (hitTestChild(**it, result, position)) {
      return true;
    }
  }
  return false;
}

}  // namespace toolkit
