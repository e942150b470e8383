#pragma once

#include <windows.h>

namespace host {

// Sets one attribute of a window for the desktop window manager, as `DwmSetWindowAttribute`.
using WindowAttributeSetter = HRESULT(WINAPI*)(HWND window, DWORD attribute, LPCVOID value,
                                               DWORD size);

// Gives the window's frame the user's app theme: dark when "AppsUseLightTheme" is 0, light when it
// is anything else; nothing when the value cannot be read.
void ApplySystemTheme(HWND window);
// The same through `set_attribute` in place of the desktop window manager's own setter.
void ApplySystemTheme(HWND window, WindowAttributeSetter set_attribute);

}  // namespace host
