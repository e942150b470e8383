/*
 * Draws the painter at the box's offset, then the child over it. Swapping painters asks for a
 * paint only when one of the two is missing, their types differ, or the new painter's test says
 * so. Layout follows the child, or the preferred size within the constraints.
 */
#include "toolkit/rendering/render_custom_paint.h"

#include <typeinfo>

#include "toolkit/rendering/painting_context.h"

namespace toolkit {

void RenderCustomPaint::setPainter(std::shared_ptr<const CustomPainter> painter) {
  if (painter == _painter) {
    return;
  }
  const std::shared_ptr<const CustomPainter> old = std::move(_painter);
  _painter = std::move(painter);
  // Adding or removing a painter always repaints. When both exist, a different type repaints
  // without the test, so shouldRepaint only ever sees an old painter of its own type.
  if (!old || !_painter) {
    markNeedsPaint();
    return;
  }
  const CustomPainter& before = *old;
  const CustomPainter& after = *_painter;
  if (typeid(before) != typeid(after) || after.shouldRepaint(before)) {
    markNeedsPaint();
  }
}

void RenderCustomPaint::setPreferredSize(Size size) {
  if (size == _preferredSize) {
    return;
  }
  _preferredSize = size;
  markNeedsLayout();
}

void RenderCustomPaint::performLayout() {
  if (child() != nullptr) {
    layoutChildLikeSelf();
  } else {
    // For example, a preferred size of 100 by 100 under a maximum width of 80 gives 80 by 100.
    setSize(constraints().constrain(_preferredSize));
  }
}

void RenderCustomPaint::paint(PaintingContext& context, Offset offset) {
  if (_painter) {
    Canvas& canvas = context.canvas();
    // Saving, translating and restoring leave the canvas as it was found and let the painter draw
    // from (0, 0) at the box's size.
    canvas.save();
    canvas.translate(offset.dx, offset.dy);
    _painter->paint(canvas, size());
    canvas.restore();
  }
  paintChild(context, offset);
}

bool RenderCustomPaint::hitTestSelf(Offset position) {
  (void)position;
  return _painter != nullptr;
}

}  // namespace toolkit
