// The reference for the engine's cost: a bare Win32 program that does the same visible work as
// the engine with its test app, a 300 x 300 logical-pixel layered window whose frame changes
// three times a second, with one reused DIB section and no other wake-ups. Runs for the seconds
// given on its command line; a second number sets how many frames a second it presents instead
// (scripts/measure.sh matches the companion's rate).
#include <windows.h>

#include <cstdint>
#include <cstdlib>

#include "bench/engine/windows/bench_frame.h"

namespace {

constexpr UINT_PTR frameTimer = 1;
constexpr UINT_PTR endTimer = 2;

struct Presenter {
  HWND window = nullptr;
  HDC memory = nullptr;
  std::uint32_t* pixels = nullptr;
  int side = 300;
  int step = 0;

  void present() {
    bench::fillFrame(pixels, side, side, step++);
    SIZE size{side, side};
    POINT origin{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(window, nullptr, nullptr, &size, memory, &origin, 0, &blend, ULW_ALPHA);
  }
};

Presenter presenter;

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_TIMER && wparam == frameTimer) {
    presenter.present();
    return 0;
  }
  if (message == WM_TIMER && wparam == endTimer) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
  const int presents_per_second = argc > 2 ? std::atoi(argv[2]) : 3;
  if (presents_per_second < 1 || presents_per_second > 1000) {
    return 2;
  }
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  presenter.side = MulDiv(300, static_cast<int>(GetDpiForSystem()), 96);

  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &windowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"BarePresenter";
  RegisterClassW(&windowClass);
  presenter.window =
      CreateWindowExW(WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"BarePresenter",
                      L"Bare presenter", WS_POPUP, 100, 100, presenter.side, presenter.side,
                      nullptr, nullptr, windowClass.hInstance, nullptr);

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = presenter.side;
  info.bmiHeader.biHeight = -presenter.side;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  presenter.memory = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(presenter.memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  SelectObject(presenter.memory, bitmap);
  presenter.pixels = static_cast<std::uint32_t*>(bits);

  ShowWindow(presenter.window, SW_SHOWNOACTIVATE);
  presenter.present();
  SetTimer(presenter.window, frameTimer, static_cast<UINT>(1000 / presents_per_second), nullptr);
  SetTimer(presenter.window, endTimer, static_cast<UINT>(seconds) * 1000, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    DispatchMessageW(&message);
  }
  return 0;
}
