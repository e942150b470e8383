/*
 * Layout narrows the parent's constraints by the additional ones and gives the child the result,
 * taking the child's size. Without a child it takes the smallest size those constraints allow. A
 * change of constraints only asks for layout.
 */
#include "toolkit/rendering/render_constrained_box.h"

namespace toolkit {

void RenderConstrainedBox::setAdditionalConstraints(const BoxConstraints& constraints) {
  if (constraints == _additionalConstraints) {
    return;
  }
  _additionalConstraints = constraints;
  markNeedsLayout();
}

void RenderConstrainedBox::performLayout() {
  const BoxConstraints enforced = _additionalConstraints.enforce(constraints());
  if (RenderBox* box = child()) {
    box->layout(enforced, ParentUsesSize::yes);
    box->setOffset({0, 0});
    setSize(box->size());
  } else {
    // Zero is clamped into the allowed range; for example, a minimum width of 50 gives a width of
    // 50.
    setSize(enforced.constrain({0, 0}));
  }
}

}  // namespace toolkit
