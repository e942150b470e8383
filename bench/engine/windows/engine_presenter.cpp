// Hosts the engine the way the pimlet program does, with the presenting app: a frameless
// top-level window of 300 x 300 logical pixels, transparent presentation on, every window message
// handed to the engine first. Runs until the app ends the process after the seconds given; a
// second argument goes to the app as it is.
#include <windows.h>

#include <string>

#include "engine/engine.h"

namespace {

PimletViewController* controller = nullptr;

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  if (controller != nullptr && PimletViewControllerHandleTopLevelWindowProc(
                                   controller, window, message, wparam, lparam, &result)) {
    return result;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

int main(int argc, char** argv) {
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  const int side = MulDiv(300, static_cast<int>(GetDpiForSystem()), 96);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &windowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"EnginePresenter";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"EnginePresenter",
                                L"Engine presenter", WS_POPUP, 100, 100, side, side, nullptr,
                                nullptr, windowClass.hInstance, nullptr);

  // The app's arguments: the seconds to run, then "readback" or nothing.
  const std::string seconds = argc > 1 ? argv[1] : "30";
  const std::string mode = argc > 2 ? argv[2] : "";
  const char* arguments[] = {seconds.c_str(), mode.c_str()};
  PimletEngineProject project{};
  project.struct_size = sizeof(project);
  project.app_library_path = L"presenting_app.so";
  project.entry_point_argument_count = 2;
  project.entry_point_arguments = arguments;
  controller = PimletViewControllerCreate(side, side, &project);
  PimletView* view = PimletViewControllerGetView(controller);
  if (view == nullptr) {
    return 1;
  }
  SetParent(PimletViewGetWindow(view), window);
  MoveWindow(PimletViewGetWindow(view), 0, 0, side, side, TRUE);
  PimletViewSetTransparentPresentation(view, 1);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
