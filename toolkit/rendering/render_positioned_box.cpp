/*
 * Lays the child out loosely and sizes itself per axis, either to the largest allowed or to the
 * child's size times a factor. It then places the child inside itself by the alignment.
 */
#include "toolkit/rendering/render_positioned_box.h"

namespace toolkit {

void RenderPositionedBox::setAlignment(Alignment alignment) {
  if (alignment == _alignment) {
    return;
  }
  _alignment = alignment;
  markNeedsLayout();
}

void RenderPositionedBox::setWidthFactor(std::optional<double> factor) {
  if (factor == _widthFactor) {
    return;
  }
  _widthFactor = factor;
  markNeedsLayout();
}

void RenderPositionedBox::setHeightFactor(std::optional<double> factor) {
  if (factor == _heightFactor) {
    return;
  }
  _heightFactor = factor;
  markNeedsLayout();
}

void RenderPositionedBox::performLayout() {
  // An unbounded axis shrink-wraps even without a factor, because filling it would mean an
  // infinite size.
  const bool shrinkWrapWidth = _widthFactor.has_value() || !constraints().hasBoundedWidth();
  const bool shrinkWrapHeight = _heightFactor.has_value() || !constraints().hasBoundedHeight();
  RenderBox* box = child();
  if (box == nullptr) {
    setSize(constraints().constrain(
        {shrinkWrapWidth ? 0 : kInfinity, shrinkWrapHeight ? 0 : kInfinity}));
    return;
  }
  box->layout(constraints().loosen(), ParentUsesSize::yes);
  const Size childSize = box->size();
  // For example, a 40-wide child with widthFactor 2 gives a width of 80 before clamping. On a
  // bounded axis without a factor, kInfinity is clamped down to the maximum.
  setSize(constraints().constrain(
      {shrinkWrapWidth ? childSize.width * _widthFactor.value_or(1.0) : kInfinity,
       shrinkWrapHeight ? childSize.height * _heightFactor.value_or(1.0) : kInfinity}));
  box->setOffset(_alignment.inscribe(size(), childSize));
}

}  // namespace toolkit
