// A Windows program of its own beside the companion, for the bundle tests.
//   desktop_probe target [X Y W H]   a white window at (X, Y), W x H (default (100, 100),
//                                    300 x 300), under the companion's window; prints
//                                    "target: press at <x> <y>" (client coordinates) for each press
//   desktop_probe facts              prints what Win32 says about the companion's window:
//                                    "found=1 visible=1 topmost=1 layered=1 active=0", or "found=0"
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/window_class_registrar.h"

namespace {

LRESULT CALLBACK TargetProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_LBUTTONDOWN) {
    std::printf("target: press at %d %d\n", static_cast<short>(LOWORD(lparam)),
                static_cast<short>(HIWORD(lparam)));
    std::fflush(stdout);
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

int RunTarget(int x, int y, int width, int height) {
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = TargetProc;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.lpszClassName = L"PIMLET_DESKTOP_PROBE_TARGET";
  RegisterClassW(&window_class);
  CreateWindowExW(0, window_class.lpszClassName, L"target", WS_POPUP | WS_VISIBLE, x, y, width,
                  height, nullptr, nullptr, window_class.hInstance, nullptr);
  std::printf("target: shown\n");
  std::fflush(stdout);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    DispatchMessageW(&message);
  }
  return 0;
}

int PrintFacts() {
  const HWND window = FindWindowW(host::WindowClassRegistrar::kClassName, L"Pimlet");
  if (window == nullptr) {
    std::printf("found=0\n");
    return 0;
  }
  const LONG_PTR extended = GetWindowLongPtrW(window, GWL_EXSTYLE);
  std::printf("found=1 visible=%d topmost=%d layered=%d active=%d\n",
              IsWindowVisible(window) ? 1 : 0, (extended & WS_EX_TOPMOST) != 0 ? 1 : 0,
              (extended & WS_EX_LAYERED) != 0 ? 1 : 0, GetForegroundWindow() == window ? 1 : 0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "target") == 0) {
    return RunTarget(100, 100, 300, 300);
  }
  if (argc == 6 && std::strcmp(argv[1], "target") == 0) {
    return RunTarget(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                     std::atoi(argv[5]));
  }
  if (argc == 2 && std::strcmp(argv[1], "facts") == 0) {
    return PrintFacts();
  }
  std::fprintf(stderr, "usage: desktop_probe target [X Y W H] | facts\n");
  return 2;
}
