/*
 * Switches a top-level window between passing and taking the mouse by toggling WS_EX_TRANSPARENT,
 * and while it passes, polls the cursor with a timer on that window. The timer id is this object's
 * address, which is how the static callback finds it. TakeInput kills the timer and clears the
 * style; the destructor calls it.
 */
#include "host/input_transparency_switch.h"

#include <utility>

namespace host {

namespace {

void SetInputTransparent(HWND window, bool transparent) {
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
  const LONG_PTR wanted = transparent ? (style | WS_EX_TRANSPARENT) : (style & ~WS_EX_TRANSPARENT);
  // Writes only on a change, so repeated calls for the same state leave the style untouched.
  if (wanted != style) {
    SetWindowLongPtrW(window, GWL_EXSTYLE, wanted);
  }
}

}  // namespace

InputTransparencySwitch::InputTransparencySwitch(InteractivePredicate is_interactive)
    : is_interactive(std::move(is_interactive)) {}

InputTransparencySwitch::~InputTransparencySwitch() {
  TakeInput();
}

void InputTransparencySwitch::PassInputThrough(HWND target) {
  if (target == nullptr) {
    return;
  }
  // Only one window is followed at a time: a different target first gets its input back.
  if (window != nullptr && window != target) {
    TakeInput();
  }
  SetInputTransparent(target, true);
  // The timer is set only when following starts, so repeated hit tests over the same window do not
  // restart it.
  if (window == nullptr) {
    window = target;
    SetTimer(window, reinterpret_cast<UINT_PTR>(this), kCursorFollowMilliseconds,
             &InputTransparencySwitch::OnCursorTimer);
  }
}

void InputTransparencySwitch::TakeInput() {
  // The window is cleared before the checks, so a window already destroyed still ends the
  // following.
  const HWND followed = std::exchange(window, nullptr);
  if (followed == nullptr || !IsWindow(followed)) {
    return;
  }
  KillTimer(followed, reinterpret_cast<UINT_PTR>(this));
  SetInputTransparent(followed, false);
}

void InputTransparencySwitch::FollowCursor(POINT screen_point) {
  if (window == nullptr) {
    return;
  }
  RECT bounds{};
  if (!IsWindow(window) || !GetWindowRect(window, &bounds) || !PtInRect(&bounds, screen_point)) {
    TakeInput();
    return;
  }
  POINT client_point = screen_point;
  ScreenToClient(window, &client_point);
  // The cursor is over the interactive area, so the window must take input again to receive the
  // click there.
  if (is_interactive(window, client_point)) {
    TakeInput();
  }
}

void CALLBACK InputTransparencySwitch::OnCursorTimer(HWND /*window*/, UINT /*message*/,
                                                     UINT_PTR timer_id, DWORD /*time*/) noexcept {
  auto* self = reinterpret_cast<InputTransparencySwitch*>(timer_id);
  POINT cursor{};
  // When the cursor position cannot be read, the window takes input back instead of staying
  // transparent.
  if (!GetCursorPos(&cursor)) {
    self->TakeInput();
    return;
  }
  self->FollowCursor(cursor);
}

}  // namespace host
