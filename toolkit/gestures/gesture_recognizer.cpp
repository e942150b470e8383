/*
 * Ties a recognizer to the pointer router and the gesture arena. startTrackingPointer adds a route
 * and joins the pointer's arena, stopTrackingPointer removes the route, and resolve answers the
 * arena for every undecided pointer. acceptGesture and rejectGesture clear the pointer from the
 * undecided set before passing the decision on. shared_from_this requires the recognizer to be
 * owned by a std::shared_ptr.
 */
#include "toolkit/gestures/gesture_recognizer.h"

#include <vector>

#include "toolkit/gestures/gesture_arena_manager.h"
#include "toolkit/gestures/pointer_router.h"

namespace toolkit {

GestureRecognizer::GestureRecognizer(PointerRouter& router, GestureArenaManager& arena)
    : _router(router), _arena(arena) {}

GestureRecognizer::~GestureRecognizer() {
  if (!_disposed) {
    // dispose already removed the routes.
    for (std::int64_t pointer : _trackedPointers) {
      _router.removeRoute(pointer, this);
    }
  }
}

void GestureRecognizer::dispose() {
  if (_disposed) {
    return;
  }
  // Keeps this recognizer alive while the arena tells it that it lost.
  const auto self = shared_from_this();
  resolve(GestureDisposition::rejected);
  for (std::int64_t pointer : _trackedPointers) {
    _router.removeRoute(pointer, this);
  }
  _trackedPointers.clear();
  _disposed = true;
}

void GestureRecognizer::acceptGesture(std::int64_t pointer) {
  _arenaPointers.erase(pointer);
  if (!_disposed) {
    gestureAccepted(pointer);
  }
}

void GestureRecognizer::rejectGesture(std::int64_t pointer) {
  _arenaPointers.erase(pointer);
  if (!_disposed) {
    gestureRejected(pointer);
  }
}

void GestureRecognizer::startTrackingPointer(std::int64_t pointer) {
  if (_disposed) {
    return;
  }
  // The route holds only a weak handle, so the router never keeps the recognizer alive, and a
  // disposed recognizer ignores events.
  std::weak_ptr<GestureRecognizer> weak = weak_from_this();
  _router.addRoute(pointer, this, [weak](const PointerEvent& event) {
    if (auto self = weak.lock(); self && !self->_disposed) {
      self->handleEvent(event);
    }
  });
  _trackedPointers.insert(pointer);
  if (_arenaPointers.insert(pointer).second) {
    _arena.add(pointer, shared_from_this());
  }
}

void GestureRecognizer::stopTrackingPointer(std::int64_t pointer) {
  if (_trackedPointers.erase(pointer) != 0 && !_disposed) {
    _router.removeRoute(pointer, this);
  }
}

void GestureRecognizer::resolve(GestureDisposition disposition) {
  if (_disposed) {
    return;
  }
  // Copied and cleared first, because the arena may call back acceptGesture or rejectGesture,
  // which erase from the set being walked.
  const std::vector<std::int64_t> pointers(_arenaPointers.begin(), _arenaPointers.end());
  _arenaPointers.clear();
  for (std::int64_t pointer : pointers) {
    _arena.resolve(pointer, *this, disposition);
  }
}

}  // namespace toolkit
