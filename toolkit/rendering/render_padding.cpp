/*
 * Shrinks the constraints by the insets for the child, offsets the child by the left and top
 * insets, and takes the child's size plus the insets, clamped to its own constraints.
 */
#include "toolkit/rendering/render_padding.h"

namespace toolkit {

void RenderPadding::setPadding(const EdgeInsets& padding) {
  if (padding == _padding) {
    return;
  }
  _padding = padding;
  markNeedsLayout();
}

void RenderPadding::performLayout() {
  RenderBox* box = child();
  if (box == nullptr) {
    // Without a child it is just the insets: 8 on every side gives 16 by 16 before clamping.
    setSize(constraints().constrain({_padding.horizontal(), _padding.vertical()}));
    return;
  }
  box->layout(constraints().deflate(_padding), ParentUsesSize::yes);
  box->setOffset({_padding.left, _padding.top});
  setSize(constraints().constrain(
      {box->size().width + _padding.horizontal(), box->size().height + _padding.vertical()}));
}

}  // namespace toolkit
