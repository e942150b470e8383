/*
 * Routes each pointer event of a view. A down is hit-tested against the root box, and its hit path
 * is stored in `_pressed` under the pointer id. Moves reuse that stored path and record the latest
 * event; an up or cancel takes the path out. Every event then goes to the still-live boxes of that
 * path, then to the router. After that the arena is closed on a down, or swept on an up or cancel.
 * Each handler runs through runGuardedOnCurrent, so one that fails does not stop the rest.
 */
#include "toolkit/gestures/pointer_dispatcher.h"

#include "toolkit/foundation/report_sink.h"
#include "toolkit/gestures/gesture_arena_manager.h"
#include "toolkit/gestures/pointer_router.h"
#include "toolkit/rendering/render_box.h"

namespace toolkit {

PointerDispatcher::PointerDispatcher(PointerRouter& router, GestureArenaManager& arena)
    : _router(router), _arena(arena) {}

void PointerDispatcher::handlePointerEvent(const PointerEvent& event, RenderBox* root) {
  HitTestResult hits;
  switch (event.phase) {
    case PointerPhase::down:
      if (auto found = _pressed.find(event.pointerId); found != _pressed.end()) {
        // The earlier press never saw its up (the window lost the pointer, say): it ends as
        // cancelled, where the pointer was last seen, before the new one starts.
        PointerEvent cancel = found->second.lastEvent;
        cancel.phase = PointerPhase::cancel;
        cancel.timeStamp = event.timeStamp;
        // The recursive call takes the cancel branch, which erases the entry and sweeps the arena.
        // So the old press is fully over before this down is hit-tested and stored afresh.
        handlePointerEvent(cancel, root);
      }
      // With no root the down is still stored, with an empty hit path, so the pointer's later
      // events still reach the router.
      if (root != nullptr) {
        root->hitTest(hits, event.position);
      }
      _pressed[event.pointerId] = {hits, event};
      break;
    case PointerPhase::move: {
      auto found = _pressed.find(event.pointerId);
      if (found == _pressed.end()) {
        return;
      }
      // Copied, because the entry stays until the pointer's up or cancel.
      hits = found->second.hits;
      found->second.lastEvent = event;
      break;
    }
    case PointerPhase::up:
    case PointerPhase::cancel: {
      auto found = _pressed.find(event.pointerId);
      if (found == _pressed.end()) {
        return;
      }
      // Moved out, since the entry is erased on the next line.
      hits = std::move(found->second.hits);
      _pressed.erase(found);
      break;
    }
  }
  // Boxes see each event before the router's routes do.
  dispatch(event, hits);
  runGuardedOnCurrent([&] { _router.route(event); });
  if (event.phase == PointerPhase::down) {
    // The arena closes only after the down has gone to every box and route, so all that joined on
    // this down take part.
    runGuardedOnCurrent([&] { _arena.close(event.pointerId); });
  } else if (event.phase == PointerPhase::up || event.phase == PointerPhase::cancel) {
    // The sweep follows the up's delivery, so a recognizer has already handled the release when
    // the arena decides.
    runGuardedOnCurrent([&] { _arena.sweep(event.pointerId); });
  }
}

void PointerDispatcher::dispatch(const PointerEvent& event, const HitTestResult& hits) {
  for (const HitTestEntry& entry : hits.path()) {
    // A box destroyed since the down fails to lock and is skipped, as is one no longer attached.
    auto target = entry.target.lock();
    if (!target || !target->attached()) {
      continue;
    }
    runGuardedOnCurrent([&] { target->handleEvent(event); });
  }
}

}  // namespace toolkit
