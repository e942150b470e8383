/*
 * Fills its whole area with one solid color, takes as much room as its constraints bound, and is
 * hit anywhere inside.
 */
#include "toolkit/rendering/render_error_box.h"

#include "toolkit/rendering/painting_context.h"

namespace toolkit {

void RenderErrorBox::performLayout() {
  const BoxConstraints& c = constraints();
  // Each axis takes its maximum when it is bounded and its minimum otherwise; for example, an
  // unbounded width with a minimum of 0 gives a width of 0.
  setSize({c.hasBoundedWidth() ? c.maxWidth : c.minWidth,
           c.hasBoundedHeight() ? c.maxHeight : c.minHeight});
}

void RenderErrorBox::paint(PaintingContext& context, Offset offset) {
  context.canvas().drawRect(Rect::fromLTWH(offset.dx, offset.dy, size().width, size().height),
                            Paint{Color(0xFF808080)});
}

bool RenderErrorBox::hitTestSelf(Offset position) {
  (void)position;
  return true;
}

}  // namespace toolkit
