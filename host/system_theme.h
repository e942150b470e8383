#pragma once

#include <windows.h>

#include <optional>

namespace host {

// Gives the window's frame the user's app theme: dark when "AppsUseLightTheme" is 0, light when it
// is anything else; nothing when the value cannot be read.
void ApplySystemTheme(HWND window);

// The value `ApplySystemTheme` gives the dark-mode attribute: 1 for a dark app theme, 0 for a light
// one, none when the theme value cannot be read.
std::optional<BOOL> SystemDarkModeAttribute();

}  // namespace host
