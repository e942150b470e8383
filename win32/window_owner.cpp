/*
 * Keeps an owner object's pointer in a window's user data, storing it on WM_NCCREATE and clearing
 * it before the window is destroyed.
 */
#include "win32/window_owner.h"

namespace win32 {

void* windowOwnerPointer(HWND window, UINT message, LPARAM lparam) noexcept {
  if (message == WM_NCCREATE) {
    void* owner = reinterpret_cast<const CREATESTRUCTW*>(lparam)->lpCreateParams;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    return owner;
  }
  return reinterpret_cast<void*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void destroyOwnedWindow(HWND window) noexcept {
  if (window == nullptr) {
    return;
  }
  // Cleared first, so the messages sent during DestroyWindow read null instead of the departing
  // object.
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  DestroyWindow(window);
}

}  // namespace win32
