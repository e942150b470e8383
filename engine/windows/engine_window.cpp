/*
 * Registers the class for each kind and creates the window under HWND_MESSAGE, passing the
 * EngineWindow as the creation parameter. The shared windowProc finds the owning object through
 * win32::windowOwner and forwards messages to its handler, falling back to DefWindowProcW. The
 * message-only kind gets no style, no size and no cursor.
 */
#include "engine/windows/engine_window.h"

#include "win32/window_class.h"
#include "win32/window_owner.h"

namespace engine {

namespace {

constexpr wchar_t viewClassName[] = L"PimletEngineView";
constexpr wchar_t messageClassName[] = L"PimletEngineMessages";

}  // namespace

std::unique_ptr<EngineWindow> EngineWindow::create(Kind kind, int width, int height,
                                                   Handler handler) {
  const bool view = kind == Kind::view;
  const wchar_t* className = view ? viewClassName : messageClassName;
  if (!win32::registerWindowClass(className, &EngineWindow::windowProc,
                                  view ? LoadCursorW(nullptr, IDC_ARROW) : nullptr)) {
    return nullptr;
  }
  // The object is made before the window so its address can go along as the creation parameter.
  std::unique_ptr<EngineWindow> window(new EngineWindow(std::move(handler)));
  const DWORD style = view ? WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS : 0;
  HWND handle = CreateWindowExW(0, className, L"", style, 0, 0, view ? width : 0, view ? height : 0,
                                HWND_MESSAGE, nullptr, win32::thisModule(), window.get());
  if (handle == nullptr) {
    return nullptr;
  }
  window->_handle = handle;
  return window;
}

EngineWindow::~EngineWindow() {
  win32::destroyOwnedWindow(_handle);
}

LRESULT CALLBACK EngineWindow::windowProc(HWND window, UINT message, WPARAM wparam,
                                          LPARAM lparam) noexcept {
  auto* self = win32::windowOwner<EngineWindow>(window, message, lparam);
  // WM_NCCREATE always goes to DefWindowProcW, whose answer lets creation go on, so the handler
  // never sees it. Messages for a window without an owner also go straight to DefWindowProcW.
  if (message != WM_NCCREATE && self != nullptr && self->_handler) {
    try {
      if (const std::optional<LRESULT> result = self->_handler(message, wparam, lparam)) {
        return *result;
      }
    } catch (...) {
      // Only the engine's bookkeeping can throw (memory exhausted); the message gets the default.
    }
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace engine
