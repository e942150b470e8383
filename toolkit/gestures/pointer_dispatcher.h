#pragma once

#include <cstdint>
#include <map>

#include "toolkit/rendering/hit_test_result.h"
#include "toolkit/rendering/pointer_event.h"

namespace toolkit {

class GestureArenaManager;
class PointerRouter;
class RenderBox;

// Delivers a view's pointer events. A down is hit-tested against the render tree; that down and
// every later event of its pointer go to the boxes it hit (innermost first, in their own
// coordinates), then through the pointer router to the recognizers following it. The gesture
// arena closes after the down and is swept after the up or cancel. Moves of a pointer that is not
// pressed are ignored; a down of a pointer still pressed first cancels its earlier press. A failure
// in a handler is reported as uncaught and delivery goes on.
class PointerDispatcher {
 public:
  PointerDispatcher(PointerRouter& router, GestureArenaManager& arena);
  PointerDispatcher(const PointerDispatcher&) = delete;
  PointerDispatcher& operator=(const PointerDispatcher&) = delete;

  void handlePointerEvent(const PointerEvent& event, RenderBox* root);

 private:
  struct PressedPointer {
    HitTestResult hits;
    PointerEvent lastEvent;
  };

  void dispatch(const PointerEvent& event, const HitTestResult& hits);

  PointerRouter& _router;
  GestureArenaManager& _arena;
  std::map<std::int64_t, PressedPointer> _pressed;
};

}  // namespace toolkit
