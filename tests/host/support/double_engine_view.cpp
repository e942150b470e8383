/*
 * Builds a hidden popup window of a test class. It then creates a view controller through the
 * engine's C interface with a zeroed project that sets only its size field. The controller's view
 * window is reparented into the popup and stretched over it. Every accessor goes through the owned
 * controller.
 */
#include "tests/host/support/double_engine_view.h"

#include "win32/window_class.h"

namespace host_testing {

namespace {

constexpr const wchar_t* kClassName = L"PIMLET_HOST_TEST_TOP_LEVEL";

}  // namespace

DoubleEngineView::DoubleEngineView(int width, int height) {
  win32::registerWindowClass(kClassName, DefWindowProcW);
  top_level = CreateWindowExW(0, kClassName, L"overlay test", WS_POPUP, 0, 0, width, height,
                              nullptr, nullptr, win32::thisModule(), nullptr);
  PimletEngineProject project{};
  project.struct_size = sizeof(project);
  controller.Reset(PimletViewControllerCreate(width, height, &project));
  const HWND view = ViewWindow();
  SetParent(view, top_level);
  MoveWindow(view, 0, 0, width, height, FALSE);
}

DoubleEngineView::~DoubleEngineView() {
  // The controller is released first, while its view window still has its parent. Destroying the
  // popup first would also destroy that child window under the controller.
  controller.Reset();
  DestroyWindow(top_level);
}

HWND DoubleEngineView::ViewWindow() const {
  return PimletViewGetWindow(View());
}

PimletView* DoubleEngineView::View() const {
  return PimletViewControllerGetView(controller.Get());
}

PimletEngineHandle* DoubleEngineView::Engine() const {
  return PimletViewControllerGetEngine(controller.Get());
}

PimletMessenger* DoubleEngineView::Messenger() const {
  return PimletEngineGetMessenger(Engine());
}

}  // namespace host_testing
