/*
 * Tracks one pointer from its down and fires `onTap` once the pointer is released and the arena
 * has accepted this recognizer, in either order. An up after acceptance fires at once; acceptance
 * after the up fires then. Moving beyond kTouchSlop, or a cancel, rejects it. Rejection, failure
 * and firing each reset it, so it can take a later down.
 */
#include "toolkit/gestures/tap_gesture_recognizer.h"

#include <cmath>

#include "toolkit/gestures/gesture_settings.h"

namespace toolkit {

namespace {
double distance(Offset a, Offset b) {
  return std::hypot(a.dx - b.dx, a.dy - b.dy);
}
}  // namespace

void TapGestureRecognizer::addPointer(const PointerEvent& down) {
  // While a pointer is tracked, further downs are ignored, as they are once disposed or with no
  // callback.
  if (!onTap || _pointer || disposed()) {
    return;
  }
  _pointer = down.pointerId;
  _downPosition = down.position;
  _won = false;
  _released = false;
  startTrackingPointer(down.pointerId);
}

void TapGestureRecognizer::handleEvent(const PointerEvent& event) {
  if (!_pointer || event.pointerId != *_pointer) {
    return;
  }
  switch (event.phase) {
    case PointerPhase::down:
      break;
    case PointerPhase::move:
      // Straight-line distance from the down, e.g. a move from (0, 0) to (3, 4) is 5.
      if (distance(event.position, _downPosition) > kTouchSlop) {
        fail();
      }
      break;
    case PointerPhase::up:
      _released = true;
      stopTrackingPointer(event.pointerId);
      if (_won) {
        fireTap();
      }
      // Otherwise the arena decides at its sweep, right after this event.
      break;
    case PointerPhase::cancel:
      fail();
      break;
  }
}

void TapGestureRecognizer::gestureAccepted(std::int64_t pointer) {
  if (!_pointer || pointer != *_pointer) {
    return;
  }
  _won = true;
  // The up came first and left `_released` set, so the tap fires now.
  if (_released) {
    fireTap();
  }
}

void TapGestureRecognizer::gestureRejected(std::int64_t pointer) {
  if (_pointer && pointer == *_pointer) {
    reset();
  }
}

void TapGestureRecognizer::fail() {
  // A strong reference keeps this object alive until reset has run, as in fireTap.
  const auto self = shared_from_this();
  resolve(GestureDisposition::rejected);
  reset();
}

void TapGestureRecognizer::reset() {
  if (_pointer) {
    stopTrackingPointer(*_pointer);
  }
  _pointer.reset();
  _won = false;
  _released = false;
}

void TapGestureRecognizer::fireTap() {
  // The callback may dispose this recognizer or the view that owns it.
  const auto self = shared_from_this();
  // Copied before reset, so the call goes through even if the callback replaces or clears `onTap`.
  // Reset comes first, so the recognizer is idle while the callback runs.
  const std::function<void()> callback = onTap;
  reset();
  if (callback) {
    callback();
  }
}

}  // namespace toolkit
