/*
 * Registers and unregisters the host's window class through a single process-wide object. The
 * class routes every message to Win32Window::StaticWindowProc and carries the program icon from
 * the resources. A flag makes repeated registration a no-op until Unregister clears it.
 */
#include "host/window_class_registrar.h"

#include "host/program_resources.h"
#include "host/win32_window.h"

namespace host {

WindowClassRegistrar& WindowClassRegistrar::Instance() {
  // Made once on first call and never deleted, so the reference stays valid for the rest of the
  // process.
  static WindowClassRegistrar* const instance = new WindowClassRegistrar();
  return *instance;
}

void WindowClassRegistrar::EnsureRegistered() {
  if (class_registered) {
    return;
  }
  WNDCLASSW window_class{};
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  // Every window of this class is dispatched through the object bound to it.
  window_class.lpfnWndProc = Win32Window::StaticWindowProc;
  window_class.cbClsExtra = 0;
  window_class.cbWndExtra = 0;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.hIcon = LoadIconW(window_class.hInstance, MAKEINTRESOURCEW(kProgramIconId));
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // No background brush: the window does not erase its client area, which its child fills.
  window_class.hbrBackground = nullptr;
  window_class.lpszMenuName = nullptr;
  window_class.lpszClassName = kClassName;
  RegisterClassW(&window_class);
  // Set whether or not RegisterClassW succeeded, so a failed registration is not retried until
  // Unregister.
  class_registered = true;
}

void WindowClassRegistrar::Unregister() {
  UnregisterClassW(kClassName, GetModuleHandleW(nullptr));
  // The next EnsureRegistered registers the class again.
  class_registered = false;
}

}  // namespace host
