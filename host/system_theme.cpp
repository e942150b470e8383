#include "host/system_theme.h"

#include <dwmapi.h>

#include <optional>

namespace host {

namespace {

// DWMWA_USE_IMMERSIVE_DARK_MODE, which older SDK headers lack.
constexpr DWORD kImmersiveDarkModeAttribute = 20;

// 1 for a dark app theme, 0 for a light one, none when the theme value cannot be read.
std::optional<BOOL> SystemDarkModeAttribute() {
  DWORD light_theme = 0;
  DWORD size = sizeof(light_theme);
  const LSTATUS status = RegGetValueW(
      HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
      L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light_theme, &size);
  if (status != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return light_theme == 0 ? TRUE : FALSE;
}

}  // namespace

void ApplySystemTheme(HWND window) {
  ApplySystemTheme(window, &DwmSetWindowAttribute);
}

void ApplySystemTheme(HWND window, WindowAttributeSetter set_attribute) {
  const std::optional<BOOL> dark_mode = SystemDarkModeAttribute();
  if (!dark_mode) {
    return;
  }
  const BOOL value = *dark_mode;
  set_attribute(window, kImmersiveDarkModeAttribute, &value, sizeof(value));
}

}  // namespace host
