#pragma once

#include <windows.h>

namespace win32 {

// Binds a window to the object it belongs to, for a window class's static procedure: the object
// is the creation parameter of CreateWindowExW, WM_NCCREATE keeps it in the window's user data,
// and every later message finds it there. Gives the object for `message` (the new one for
// WM_NCCREATE itself), or null: for messages before WM_NCCREATE and after `destroyOwnedWindow`.
void* windowOwnerPointer(HWND window, UINT message, LPARAM lparam) noexcept;

template <typename Owner>
Owner* windowOwner(HWND window, UINT message, LPARAM lparam) noexcept {
  return static_cast<Owner*>(windowOwnerPointer(window, message, lparam));
}

// Destroys a window whose object goes: the messages that the destruction sends find no object and
// get default processing.
void destroyOwnedWindow(HWND window) noexcept;

}  // namespace win32
