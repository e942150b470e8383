/*
 * Keeps the render tree's bookkeeping: attaching and detaching whole subtrees, lazy layout through
 * relayout boundaries, paint marks, and hit testing through child offsets. Marks climb parent
 * links until they reach a boundary, and only that boundary is scheduled with the owner. Adopting
 * a child sets its parent, depth and owner, and both adopting and dropping a child mark the parent
 * for layout. The base paint, hit-test and child-visiting methods do nothing and are left to
 * subclasses.
 */
#include "toolkit/rendering/render_box.h"

#include "toolkit/rendering/hit_test_result.h"
#include "toolkit/rendering/layer.h"
#include "toolkit/rendering/pipeline_owner.h"

namespace toolkit {

RenderBox::~RenderBox() = default;

void RenderBox::visitChildren(const std::function<void(RenderBox&)>& visitor) const {
  (void)visitor;
}

void RenderBox::attach(PipelineOwner& owner) {
  _owner = &owner;
  // Marks set while detached could not be scheduled, so a boundary with pending work is queued on
  // attach; nodes never laid out or painted are left to their parent's layout and paint.
  if (_needsLayout && _isRelayoutBoundary && _hasSize) {
    owner.scheduleLayout(*this);
  }
  if (_needsPaint && isRepaintBoundary() && _layer) {
    owner.schedulePaint(*this);
  }
  visitChildren([&owner](RenderBox& child) { child.attach(owner); });
}

void RenderBox::detach() {
  _owner = nullptr;
  visitChildren([](RenderBox& child) { child.detach(); });
}

void RenderBox::layout(const BoxConstraints& constraints, ParentUsesSize parentUsesSize) {
  // A node is its own relayout boundary when its parent ignores its size, when its constraints
  // allow only one size, or when it has no parent.
  const bool isRelayoutBoundary =
      parentUsesSize == ParentUsesSize::no || constraints.isTight() || _parent == nullptr;
  // A clean node with the same constraints skips layout but still updates its boundary flag, since
  // parentUsesSize may differ from the previous call.
  if (!_needsLayout && _hasSize && constraints == _constraints) {
    _isRelayoutBoundary = isRelayoutBoundary;
    return;
  }
  _constraints = constraints;
  _isRelayoutBoundary = isRelayoutBoundary;
  layoutAgain();
}

void RenderBox::layoutAgain() {
  try {
    performLayout();
  } catch (...) {
    // Clean again, so that the next mark in this subtree schedules another try, and without a
    // size, so that the parent's next layout does not keep what the failure left.
    _needsLayout = false;
    _hasSize = false;
    clearLayoutMarksBelow();
    throw;
  }
  _needsLayout = false;
  // Every completed layout marks the box for paint, and that mark climbs to its repaint boundary.
  markNeedsPaint();
}

void RenderBox::clearLayoutMarksBelow() {
  // Children the failure kept from their layout are clean again and without a size, so that
  // their next mark schedules a layout and the next layout here does not skip them. Relayout
  // boundaries below are scheduled on their own.
  visitChildren([](RenderBox& child) {
    if (child._needsLayout && !child._isRelayoutBoundary) {
      child._needsLayout = false;
      child._hasSize = false;
      child.clearLayoutMarksBelow();
    }
  });
}

void RenderBox::setSize(Size size) {
  _size = size;
  _hasSize = true;
}

void RenderBox::markNeedsLayout() {
  // The early return ends the climb: a marked node's ancestors up to its boundary were marked when
  // it was. For example, a leaf under two non-boundary parents marks all three and schedules the
  // boundary once.
  if (_needsLayout) {
    return;
  }
  _needsLayout = true;
  if (!_isRelayoutBoundary && _parent != nullptr) {
    _parent->markNeedsLayout();
  } else if (_owner != nullptr) {
    _owner->scheduleLayout(*this);
  }
}

void RenderBox::markNeedsPaint() {
  if (_needsPaint) {
    return;
  }
  _needsPaint = true;
  // Only a repaint boundary is scheduled; any other box passes the mark to its parent.
  if (isRepaintBoundary()) {
    if (_owner != nullptr) {
      _owner->schedulePaint(*this);
    }
  } else if (_parent != nullptr) {
    _parent->markNeedsPaint();
  }
}

void RenderBox::markAsRoot() {
  _isRelayoutBoundary = true;
}

void RenderBox::paint(PaintingContext& context, Offset offset) {
  (void)context;
  (void)offset;
}

std::optional<Offset> RenderBox::layerOrigin() const {
  return _layer ? _layer->origin() : std::nullopt;
}

bool RenderBox::hitTest(HitTestResult& result, Offset position) {
  // The box itself can be hit only inside (0, 0, width, height); with hitTestsOutsideBounds,
  // children are still tried outside it.
  const bool inside = Rect::fromLTWH(0, 0, _size.width, _size.height).contains(position);
  if (!inside && !hitTestsOutsideBounds()) {
    return false;
  }
  // Children are tested first, so deeper boxes enter the result before this one.
  if (hitTestChildren(result, position) || (inside && hitTestSelf(position))) {
    result.add(*this);
    return true;
  }
  return false;
}

void RenderBox::handleEvent(const PointerEvent& event) {
  (void)event;
}

bool RenderBox::hitTestSelf(Offset position) {
  (void)position;
  return false;
}

bool RenderBox::hitTestChildren(HitTestResult& result, Offset position) {
  (void)result;
  (void)position;
  return false;
}

bool RenderBox::hitTestChild(RenderBox& child, HitTestResult& result, Offset position) {
  // The child's offset is passed so that the callback receives the position in the child's own
  // coordinates.
  return result.addWithOffset(child.offset(), position, [&child](HitTestResult& r, Offset local) {
    return child.hitTest(r, local);
  });
}

void RenderBox::setupParentData(RenderBox& child) {
  (void)child;
}

void RenderBox::adoptChild(RenderBox& child) {
  setupParentData(child);
  child._parent = this;
  // redepth recurses, so the whole adopted subtree stays deeper than this box for the owner's
  // depth sort.
  child.redepth(_depth + 1);
  if (_owner != nullptr) {
    child.attach(*_owner);
  }
  markNeedsLayout();
}

void RenderBox::dropChild(RenderBox& child) {
  child._parent = nullptr;
  // Detaching clears the owner across the subtree, so its entries still waiting in the owner's
  // lists are skipped.
  if (child.attached()) {
    child.detach();
  }
  markNeedsLayout();
}

void RenderBox::redepth(int depth) {
  _depth = depth;
  visitChildren([depth](RenderBox& child) { child.redepth(depth + 1); });
}

}  // namespace toolkit
