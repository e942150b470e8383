/*
 * Paints a rounded-rectangle decoration at the box's size and offset: shadows first, then the
 * fill, then the border, then the child on top. Each shadow keeps a cache between paints, matched
 * to it by index. The box is hit over its whole area.
 */
#include "toolkit/rendering/render_decorated_box.h"

#include "toolkit/rendering/painting_context.h"

namespace toolkit {

void RenderDecoratedBox::setDecoration(BoxDecoration decoration) {
  if (decoration == _decoration) {
    return;
  }
  _decoration = std::move(decoration);
  markNeedsPaint();
}

void RenderDecoratedBox::paint(PaintingContext& context, Offset offset) {
  const RRect box =
      RRect::fromRectAndRadius(Rect::fromLTWH(offset.dx, offset.dy, size().width, size().height),
                               Radius::circular(_decoration.borderRadius));
  // Resizing keeps each cache with the shadow at the same index; when the list shrinks, the extra
  // caches are dropped.
  _shadowCaches.resize(_decoration.boxShadow.size());
  for (std::size_t i = 0; i < _decoration.boxShadow.size(); ++i) {
    const BoxShadow& shadow = _decoration.boxShadow[i];
    // A transparent shadow is skipped, but its cache slot stays in place so the later indexes
    // still match.
    if (!shadow.color.isTransparent()) {
      context.canvas().drawBoxShadow(box, shadow, _shadowCaches[i]);
    }
  }
  if (_decoration.color && !_decoration.color->isTransparent()) {
    context.canvas().drawRRect(box, Paint{*_decoration.color});
  }
  if (_decoration.border && _decoration.border->width > 0 &&
      !_decoration.border->color.isTransparent()) {
    // The stroke is centred on its outline, so the outline runs half its width inside.
    const double width = _decoration.border->width;
    // For example, a width of 4 deflates the outline by 2, so the stroke covers the band from the
    // box's edge to 4 pixels inside it.
    context.canvas().drawRRect(box.deflate(width / 2),
                               Paint{_decoration.border->color, PaintingStyle::stroke, width});
  }
  paintChild(context, offset);
}

bool RenderDecoratedBox::hitTestSelf(Offset position) {
  (void)position;
  return true;
}

}  // namespace toolkit
