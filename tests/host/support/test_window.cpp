#include "tests/host/support/test_window.h"

#include <cstdint>

namespace host_testing {

namespace {

constexpr const wchar_t* kClassName = L"PIMLET_HOST_TEST_WINDOW";

void RegisterTestClass() {
  static bool registered = false;
  if (registered) {
    return;
  }
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = DefWindowProcW;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = kClassName;
  RegisterClassW(&window_class);
  registered = true;
}

}  // namespace

TestWindow::TestWindow(int width, int height, POINT origin, DWORD style, HWND parent) {
  RegisterTestClass();
  window = CreateWindowExW(0, kClassName, L"test window", style, origin.x, origin.y, width, height,
                           parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

TestWindow::~TestWindow() {
  if (window != nullptr && IsWindow(window)) {
    DestroyWindow(window);
  }
}

LPARAM HitTestParameter(HWND window, POINT client_point) {
  POINT screen = client_point;
  ClientToScreen(window, &screen);
  const auto x = static_cast<std::uint16_t>(static_cast<std::int16_t>(screen.x));
  const auto y = static_cast<std::uint16_t>(static_cast<std::int16_t>(screen.y));
  return static_cast<LPARAM>(static_cast<std::uint32_t>(x) | (static_cast<std::uint32_t>(y) << 16));
}

}  // namespace host_testing
