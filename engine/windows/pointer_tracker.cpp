/*
 * Turns the view's left-button messages into down, move, up and cancel phases for the sink,
 * through the states idle, held and detached. `handleViewMessage` routes each message to one
 * private step. A capture lost while held moves to detached and starts a poll timer, and detached
 * ends in a cancel. `_releasing` marks the tracker's own `ReleaseCapture`, so the capture-changed
 * message that call causes is not taken as a loss.
 */
#include "engine/windows/pointer_tracker.h"

#include <windowsx.h>

namespace engine {

namespace {

constexpr UINT pollIntervalMs = 100;

POINT positionOf(LPARAM lparam) {
  return POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
}

}  // namespace

PointerTracker::~PointerTracker() {
  stopPolling();
}

bool PointerTracker::handleViewMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      buttonDown(positionOf(lparam));
      return false;
    case WM_MOUSEMOVE:
      moved(positionOf(lparam), (wparam & MK_LBUTTON) != 0);
      return false;
    case WM_LBUTTONUP:
      buttonUp(positionOf(lparam));
      return false;
    case WM_CAPTURECHANGED:
      // The lparam names the window gaining the capture; only a capture taken elsewhere ends the
      // held state.
      if (reinterpret_cast<HWND>(lparam) != _view) {
        captureLost();
      }
      return false;
    case WM_TIMER:
      if (wparam != pollTimerId) {
        return false;
      }
      poll();
      // True only for the tracker's own timer, so other timers on the view pass on.
      return true;
    default:
      return false;
  }
}

void PointerTracker::buttonDown(POINT position) {
  if (_state != State::idle) {
    // A press while a sequence is still open closes it with a cancel first, so the sink never sees
    // two downs without an end between them.
    cancel();
  }
  _state = State::held;
  _last = position;
  SetCapture(_view);
  _sink(PIMLET_POINTER_DOWN, position);
}

void PointerTracker::moved(POINT position, bool buttonHeld) {
  if (_state == State::held) {
    _last = position;
    _sink(PIMLET_POINTER_MOVE, position);
  } else if (_state == State::detached && !buttonHeld && !_inMoveLoop) {
    cancel();
  }
}

void PointerTracker::buttonUp(POINT position) {
  if (_state == State::detached) {
    cancel();
    return;
  }
  if (_state != State::held) {
    return;
  }
  _state = State::idle;
  _last = position;
  // `ReleaseCapture` sends the capture-changed message at once; the flag keeps `captureLost` from
  // treating it as a loss.
  _releasing = true;
  ReleaseCapture();
  _releasing = false;
  _sink(PIMLET_POINTER_UP, position);
}

void PointerTracker::captureLost() {
  if (_releasing || _state != State::held) {
    return;
  }
  _state = State::detached;
  // Set once per detachment; if `SetTimer` fails, the cancel waits for a button-less move, a
  // press, a release or the move loop's end.
  if (!_polling && SetTimer(_view, pollTimerId, pollIntervalMs, nullptr) != 0) {
    _polling = true;
  }
}

void PointerTracker::moveLoopStarted() {
  _inMoveLoop = true;
}

void PointerTracker::moveLoopEnded() {
  _inMoveLoop = false;
  if (_state == State::detached) {
    cancel();
  }
}

void PointerTracker::poll() {
  if (_state != State::detached) {
    // A tick after the sequence has ended only stops the timer.
    stopPolling();
    return;
  }
  if (!_inMoveLoop && !buttonHeldNow()) {
    cancel();
  }
}

void PointerTracker::cancel() {
  const bool captured = _state == State::held;
  _state = State::idle;
  stopPolling();
  // Only a held sequence still owns the capture; a detached one lost it already.
  if (captured && GetCapture() == _view) {
    _releasing = true;
    ReleaseCapture();
    _releasing = false;
  }
  // A cancel carries no new position, so the last known one is reported.
  _sink(PIMLET_POINTER_CANCEL, _last);
}

void PointerTracker::stopPolling() {
  if (_polling) {
    KillTimer(_view, pollTimerId);
    _polling = false;
  }
}

bool PointerTracker::buttonHeldNow() const {
  // The physical button that acts as the left one.
  const int button = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
  // The high bit of `GetAsyncKeyState` is set while the key is down at the time of the call.
  return (GetAsyncKeyState(button) & 0x8000) != 0;
}

}  // namespace engine
