/*
 * Manages the optional single child of a one-child render box: it swaps the child through
 * dropChild and adoptChild, shows it to tree walks, and provides layout, paint and hit-test
 * helpers that pass through to the child placed at offset zero.
 */
#include "toolkit/rendering/render_box_with_child.h"

#include "toolkit/rendering/hit_test_result.h"
#include "toolkit/rendering/painting_context.h"

namespace toolkit {

void RenderBoxWithChild::setChild(RenderBox* child) {
  // Setting the same child again, null included, raises no layout mark.
  if (_child == child) {
    return;
  }
  if (_child != nullptr) {
    dropChild(*_child);
  }
  _child = child;
  if (_child != nullptr) {
    adoptChild(*_child);
  }
}

void RenderBoxWithChild::visitChildren(const std::function<void(RenderBox&)>& visitor) const {
  if (_child != nullptr) {
    visitor(*_child);
  }
}

void RenderBoxWithChild::layoutChildLikeSelf() {
  if (_child == nullptr) {
    // For example, constraints with a minimum of 10 by 20 give a size of 10 by 20.
    setSize(constraints().smallest());
    return;
  }
  _child->layout(constraints(), ParentUsesSize::yes);
  _child->setOffset({0, 0});
  setSize(_child->size());
}

void RenderBoxWithChild::paintChild(PaintingContext& context, Offset offset) {
  if (_child != nullptr) {
    // Adding the child's offset turns it into the view coordinates that paintChild expects.
    context.paintChild(*_child, offset + _child->offset());
  }
}

bool RenderBoxWithChild::hitTestChildren(HitTestResult& result, Offset position) {
  return _child != nullptr && hitTestChild(*_child, result, position);
}

bool RenderBoxWithChild::hitTestsOutsideBounds() const {
  return _child != nullptr && _child->hitTestsOutsideBounds();
}

}  // namespace toolkit
