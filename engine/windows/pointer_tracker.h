#pragma once

#include <windows.h>

#include <functional>

#include "engine/app_abi.h"

namespace engine {

// The left mouse button on the view as one pointer: down, moves while held, up; with the mouse
// captured so the release is seen outside the view too. When the capture is lost while the
// button is held (a system move of the window takes it, and its loop swallows the release), the
// sequence ends with a cancel once the button is up again: at the end of the move loop, at the
// next mouse message without the button, or, failing both, when a short poll sees it released.
// Positions are in the view's physical client pixels; the engine divides them.
class PointerTracker {
 public:
  using Sink = std::function<void(PimletPointerPhase phase, POINT position)>;

  PointerTracker(HWND view, Sink sink) : _view(view), _sink(std::move(sink)) {}
  PointerTracker(const PointerTracker&) = delete;
  PointerTracker& operator=(const PointerTracker&) = delete;
  ~PointerTracker();

  // The view's mouse messages and the top-level window's move loop. `handleViewMessage` returns
  // whether the message was one of its own (the poll timer).
  bool handleViewMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void moveLoopStarted();
  void moveLoopEnded();

  static constexpr UINT_PTR pollTimerId = 0x504D;

 private:
  enum class State { idle, held, detached };

  void buttonDown(POINT position);
  void moved(POINT position, bool buttonHeld);
  void buttonUp(POINT position);
  void captureLost();
  void poll();
  void cancel();
  void stopPolling();
  bool buttonHeldNow() const;

  HWND _view;
  Sink _sink;
  State _state = State::idle;
  POINT _last{0, 0};
  bool _releasing = false;
  bool _inMoveLoop = false;
  bool _polling = false;
};

}  // namespace engine
