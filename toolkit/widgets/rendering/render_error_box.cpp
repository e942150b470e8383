/*
 * Takes the maximum the constraints allow on each bounded axis, the minimum on an unbounded one,
 * and is hit everywhere.
 */
#include "toolkit/widgets/rendering/render_error_box.h"

namespace toolkit {

void RenderErrorBox::performLayout() {
  const BoxConstraints& c = constraints();
  setSize({c.hasBoundedWidth() ? c.maxWidth : c.minWidth,
           c.hasBoundedHeight() ? c.maxHeight : c.minHeight});
}

bool RenderErrorBox::hitTestSelf(Offset position) {
  (void)position;
  return true;
}

}  // namespace toolkit
