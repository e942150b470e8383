/*
 * Manages a DPI-scaled top-level window tied to one Win32Window object. CreateHidden registers the
 * shared class and creates the window with the object as its creation parameter. StaticWindowProc
 * records the handle on WM_NCCREATE and routes later messages to the virtual HandleMessage. The
 * base handler keeps the attached child filling the client area, focuses it on activation, follows
 * the DPI change's suggested rectangle and reapplies the system theme. Teardown is reached from
 * CreateHidden, WM_DESTROY and the destructor; it runs the destruction hook, destroys the window
 * and unregisters the class once no object is left.
 */
#include "host/win32_window.h"

#include <cstdint>
#include <memory>

#include "engine/engine.h"
#include "host/system_theme.h"
#include "host/window_class_registrar.h"
#include "win32/window_owner.h"

namespace host {

namespace {

// Win32Window objects alive in the process: the class stays registered while there is one.
std::int32_t live_window_count = 0;

// Frees the library that ScaleNonClientAreaWithDpi loads when its LoadedLibrary goes out of scope.
struct LibraryDeleter {
  void operator()(HMODULE library) const { FreeLibrary(library); }
};
using LoadedLibrary = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryDeleter>;

// Scales the non-client area with the monitor's DPI where the system offers it.
void ScaleNonClientAreaWithDpi(HWND window) {
  // The function is looked up by name, so the window is still made where User32 lacks
  // EnableNonClientDpiScaling; GetProcAddress then gives null and nothing is called.
  const LoadedLibrary user32(LoadLibraryA("User32.dll"));
  if (!user32) {
    return;
  }
  using EnableFunction = BOOL(WINAPI*)(HWND);
  const auto enable = reinterpret_cast<EnableFunction>(
      reinterpret_cast<void*>(GetProcAddress(user32.get(), "EnableNonClientDpiScaling")));
  if (enable != nullptr) {
    enable(window);
  }
}

// Truncates toward zero: 1281 logical units at a scale of 1.5 give 1921.5, stored as 1921.
int Scale(LONG logical, double scale) {
  return static_cast<int>(static_cast<double>(logical) * scale);
}

}  // namespace

Win32Window::Win32Window() {
  ++live_window_count;
}

// The count drops before Teardown, so the teardown of the last object sees zero and unregisters
// the class.
Win32Window::~Win32Window() {
  --live_window_count;
  Teardown();
}

bool Win32Window::CreateHidden(const std::wstring& title, POINT origin, SIZE size) {
  // Any earlier window of this object goes first, so one object holds at most one window.
  Teardown();
  WindowClassRegistrar::Instance().EnsureRegistered();

  const HMONITOR monitor = MonitorFromPoint(origin, MONITOR_DEFAULTTONEAREST);
  // A scale of 1.0 at 96 DPI; at 144 DPI it is 1.5, so origin {10, 10} becomes {15, 15} and 1280
  // by 720 becomes 1920 by 1080.
  const double scale = static_cast<double>(PimletGetDpiForMonitor(monitor)) / 96.0;

  // No WS_VISIBLE, so the window stays hidden until Reveal; `this` is the creation parameter
  // through which StaticWindowProc finds the object.
  const HWND window =
      CreateWindowExW(0, WindowClassRegistrar::kClassName, title.c_str(), WS_OVERLAPPEDWINDOW,
                      Scale(origin.x, scale), Scale(origin.y, scale), Scale(size.cx, scale),
                      Scale(size.cy, scale), nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (window == nullptr) {
    return false;
  }
  ApplySystemTheme(window);
  // When this hook fails, the window already exists and is left in place.
  return OnWindowCreated();
}

void Win32Window::Teardown() {
  // The hook runs even when there is no window, for example at the first CreateHidden.
  OnWindowDestroyed();
  if (window_handle != nullptr) {
    DestroyWindow(window_handle);
    window_handle = nullptr;
  }
  if (live_window_count == 0) {
    WindowClassRegistrar::Instance().Unregister();
  }
}

RECT Win32Window::ClientBounds() const {
  RECT bounds{};
  GetClientRect(window_handle, &bounds);
  return bounds;
}

void Win32Window::AttachContent(HWND child) {
  child_content = child;
  SetParent(child, window_handle);
  const RECT bounds = ClientBounds();
  // The child fills the whole client area and is repainted.
  MoveWindow(child, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
             TRUE);
  SetFocus(child);
}

void Win32Window::SetExitOnClose(bool exit) {
  exit_on_close = exit;
}

void Win32Window::Reveal() {
  ShowWindow(window_handle, SW_SHOWNORMAL);
}

LRESULT CALLBACK Win32Window::StaticWindowProc(HWND window, UINT message, WPARAM wparam,
                                               LPARAM lparam) noexcept {
  auto* self = win32::windowOwner<Win32Window>(window, message, lparam);
  // The handle is stored during CreateWindowExW, so ClientBounds and GetHandle work before that
  // call returns.
  if (message == WM_NCCREATE) {
    ScaleNonClientAreaWithDpi(window);
    self->window_handle = window;
    return DefWindowProcW(window, message, wparam, lparam);
  }
  // Messages for which no object is found get default handling.
  if (self != nullptr) {
    return self->HandleMessage(window, message, wparam, lparam);
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam,
                                   LPARAM lparam) noexcept {
  switch (message) {
    case WM_DESTROY:
      // Cleared before Teardown, so Teardown does not call DestroyWindow on the window already
      // being destroyed.
      window_handle = nullptr;
      Teardown();
      if (exit_on_close) {
        PostQuitMessage(0);
      }
      return 0;
    // The handler returns 0 without default processing; the child follows every resize of the
    // client area.
    case WM_SIZE: {
      const RECT bounds = ClientBounds();
      if (child_content != nullptr) {
        MoveWindow(child_content, bounds.left, bounds.top, bounds.right - bounds.left,
                   bounds.bottom - bounds.top, TRUE);
      }
      return 0;
    }
    // Returning 0 skips default activation handling, and the child takes the focus instead.
    case WM_ACTIVATE:
      if (child_content != nullptr) {
        SetFocus(child_content);
      }
      return 0;
    case WM_DPICHANGED: {
      // For WM_DPICHANGED, `lparam` points at the rectangle the system suggests for the new DPI,
      // in screen coordinates.
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DWMCOLORIZATIONCOLORCHANGED:
      // A colorization change rereads the app theme and reapplies it to the frame.
      ApplySystemTheme(window);
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

// A window without an override always counts as created.
bool Win32Window::OnWindowCreated() {
  return true;
}

void Win32Window::OnWindowDestroyed() {}

}  // namespace host
