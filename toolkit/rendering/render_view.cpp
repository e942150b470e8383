/*
 * Sizes the root to the configured logical size and forces its child to exactly that size, placed
 * at the origin.
 */
#include "toolkit/rendering/render_view.h"

namespace toolkit {

void RenderView::setConfiguration(const ViewConfiguration& configuration) {
  if (configuration == _configuration) {
    return;
  }
  _configuration = configuration;
  markNeedsLayout();
  markNeedsPaint();
}

void RenderView::performLayout() {
  setSize(_configuration.logicalSize);
  if (RenderBox* box = child()) {
    box->layout(BoxConstraints::tight(_configuration.logicalSize));
    box->setOffset({0, 0});
  }
}

bool RenderView::hitTest(HitTestResult& result, Offset position) {
  // Hit-testing goes straight to the child, so the view itself is never added to the result.
  return hitTestChildren(result, position);
}

}  // namespace toolkit
