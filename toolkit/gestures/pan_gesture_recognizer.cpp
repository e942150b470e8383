/*
 * Follows one pointer at a time from its down event. Moving beyond kTouchSlop asks the arena for
 * the pointer. The drag starts only once both the arena has accepted and the slop was passed, in
 * either order. Up or cancel without a win rejects, and reset returns the recognizer to idle.
 */
#include "toolkit/gestures/pan_gesture_recognizer.h"

#include <cmath>

#include "toolkit/gestures/gesture_settings.h"

namespace toolkit {

void PanGestureRecognizer::addPointer(const PointerEvent& down) {
  if (!onStart || _pointer || disposed()) {
    return;
  }
  _pointer = down.pointerId;
  _down = {down.position};
  _won = false;
  _pastSlop = false;
  _started = false;
  startTrackingPointer(down.pointerId);
}

void PanGestureRecognizer::handleEvent(const PointerEvent& event) {
  if (!_pointer || event.pointerId != *_pointer) {
    return;
  }
  // Held for the call, since the callbacks below may drop the last other handle.
  const auto self = shared_from_this();
  switch (event.phase) {
    case PointerPhase::down:
      break;
    case PointerPhase::move: {
      const Offset moved = event.position - _down.globalPosition;
      // A move of (12, 14) from the press is about 18.4, past the 18 slop; later moves do nothing.
      if (_pastSlop || std::hypot(moved.dx, moved.dy) <= kTouchSlop) {
        break;
      }
      _pastSlop = true;
      if (_won) {
        start();
      } else {
        resolve(GestureDisposition::accepted);
      }
      break;
    }
    case PointerPhase::up:
    case PointerPhase::cancel:
      if (!_won) {
        resolve(GestureDisposition::rejected);
      }
      reset();
      break;
  }
}

void PanGestureRecognizer::gestureAccepted(std::int64_t pointer) {
  if (!_pointer || pointer != *_pointer) {
    return;
  }
  _won = true;
  if (_pastSlop) {
    start();
  }
}

void PanGestureRecognizer::gestureRejected(std::int64_t pointer) {
  if (_pointer && pointer == *_pointer) {
    reset();
  }
}

void PanGestureRecognizer::start() {
  if (_started) {
    return;
  }
  _started = true;
  const DragStartDetails details = _down;
  // A copy, so the callback may replace or clear onStart.
  const auto callback = onStart;
  if (callback) {
    callback(details);
  }
}

void PanGestureRecognizer::reset() {
  if (_pointer) {
    stopTrackingPointer(*_pointer);
  }
  _pointer.reset();
  _won = false;
  _pastSlop = false;
  _started = false;
}

}  // namespace toolkit
