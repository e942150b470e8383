/*
 * Creates a window of the test's own class with the given size, position, style and parent. The
 * destructor destroys it only when the handle still names a window, since a destroyed parent takes
 * its child windows with it.
 */
#include "tests/host/support/test_window.h"

#include <cstdint>

#include "win32/window_class.h"

namespace host_testing {

namespace {

constexpr const wchar_t* kClassName = L"PIMLET_HOST_TEST_WINDOW";

}  // namespace

TestWindow::TestWindow(int width, int height, POINT origin, DWORD style, HWND parent) {
  win32::registerWindowClass(kClassName, DefWindowProcW);
  window = CreateWindowExW(0, kClassName, L"test window", style, origin.x, origin.y, width, height,
                           parent, nullptr, win32::thisModule(), nullptr);
}

TestWindow::~TestWindow() {
  if (window != nullptr && IsWindow(window)) {
    DestroyWindow(window);
  }
}

LPARAM HitTestParameter(HWND window, POINT client_point) {
  POINT screen = client_point;
  ClientToScreen(window, &screen);
  // Each coordinate passes through a signed 16-bit value so that negative screen positions
  // survive. For example, x = -5 becomes 0xFFFB in the low word, which reads back as -5 as a
  // signed short; y goes in the high word.
  const auto x = static_cast<std::uint16_t>(static_cast<std::int16_t>(screen.x));
  const auto y = static_cast<std::uint16_t>(static_cast<std::int16_t>(screen.y));
  return static_cast<LPARAM>(static_cast<std::uint32_t>(x) | (static_cast<std::uint32_t>(y) << 16));
}

}  // namespace host_testing
