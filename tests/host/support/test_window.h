#pragma once

#include <windows.h>

namespace host_testing {

// A hidden borderless window of the test's own class, with a client area of the given size at
// the given screen position; destroyed with the object.
class TestWindow {
 public:
  TestWindow(int width, int height, POINT origin = POINT{0, 0}, DWORD style = WS_POPUP,
             HWND parent = nullptr);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND Handle() const { return window; }

 private:
  HWND window = nullptr;
};

// A screen point of `window`'s client point, packed as the long parameter of a WM_NCHITTEST.
LPARAM HitTestParameter(HWND window, POINT client_point);

}  // namespace host_testing
