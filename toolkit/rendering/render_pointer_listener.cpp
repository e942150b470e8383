/*
 * Decides from its hit-test behaviour whether it joins the hit path, and routes each pointer event
 * to the handler for that event's phase.
 */
#include "toolkit/rendering/render_pointer_listener.h"

#include "toolkit/rendering/hit_test_result.h"

namespace toolkit {

bool RenderPointerListener::hitTest(HitTestResult& result, Offset position) {
  const bool inside = Rect::fromLTWH(0, 0, size().width, size().height).contains(position);
  // Outside the bounds, children are still tried when hitTestsOutsideBounds allows it, but this
  // box itself can only be hit inside.
  if (!inside && !hitTestsOutsideBounds()) {
    return false;
  }
  const bool hit = hitTestChildren(result, position) || (inside && hitTestSelf(position));
  // Translucent adds this box to the result even when nothing was hit. It still returns false, so
  // boxes beneath are tested too.
  if (hit || (inside && _behavior == HitTestBehavior::translucent)) {
    result.add(*this);
  }
  return hit;
}

bool RenderPointerListener::hitTestSelf(Offset position) {
  (void)position;
  return _behavior == HitTestBehavior::opaque;
}

void RenderPointerListener::handleEvent(const PointerEvent& event) {
  // A copy: a handler may replace the handlers.
  Handler handler;
  switch (event.phase) {
    case PointerPhase::down:
      handler = _handlers.onPointerDown;
      break;
    case PointerPhase::move:
      handler = _handlers.onPointerMove;
      break;
    case PointerPhase::up:
      handler = _handlers.onPointerUp;
      break;
    case PointerPhase::cancel:
      handler = _handlers.onPointerCancel;
      break;
  }
  if (handler) {
    handler(event);
  }
}

}  // namespace toolkit
