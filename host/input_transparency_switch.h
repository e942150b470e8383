#pragma once

#include <windows.h>

#include <functional>

namespace host {

// Lets the mouse through to other programs where the overlay's hit test lets it through.
//
// A hit test's HTTRANSPARENT passes the mouse only to windows of the same thread, so where the
// hit test falls outside the interactive area the top-level window also becomes transparent to
// input (WS_EX_TRANSPARENT). It then gets no mouse messages, so a short timer follows the cursor,
// only while the cursor is over the window's bounds, and makes the window take input again once
// the cursor is in the interactive area or off the window.
class InputTransparencySwitch {
 public:
  // Whether a point in the client coordinates of a window takes the mouse.
  using InteractivePredicate = std::function<bool(HWND window, POINT client_point)>;

  static constexpr UINT kCursorFollowMilliseconds = 50;

  explicit InputTransparencySwitch(InteractivePredicate is_interactive);
  ~InputTransparencySwitch();
  InputTransparencySwitch(const InputTransparencySwitch&) = delete;
  InputTransparencySwitch& operator=(const InputTransparencySwitch&) = delete;

  // A hit test of `window` (a top-level window) let the mouse through.
  void PassInputThrough(HWND window);
  // The window takes input again and the cursor is no longer followed.
  void TakeInput();
  // One step of following: the cursor is at `screen_point`.
  void FollowCursor(POINT screen_point);

  bool Following() const { return window != nullptr; }

 private:
  static void CALLBACK OnCursorTimer(HWND window, UINT message, UINT_PTR timer_id,
                                     DWORD time) noexcept;

  InteractivePredicate is_interactive;
  // The window made transparent to input, while the cursor is followed.
  HWND window = nullptr;
};

}  // namespace host
