#include "engine/windows/engine_window.h"

namespace engine {

namespace {

constexpr wchar_t viewClassName[] = L"PimletEngineView";
constexpr wchar_t messageClassName[] = L"PimletEngineMessages";

bool ensureClass(const wchar_t* name, WNDPROC procedure, HCURSOR cursor) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  if (GetClassInfoExW(engineModule(), name, &existing)) {
    return true;
  }
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = engineModule();
  windowClass.hCursor = cursor;
  windowClass.lpszClassName = name;
  return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

HINSTANCE engineModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&engineModule), &module);
  return module;
}

std::unique_ptr<EngineWindow> EngineWindow::create(Kind kind, int width, int height,
                                                   Handler handler) {
  const bool view = kind == Kind::view;
  const wchar_t* className = view ? viewClassName : messageClassName;
  if (!ensureClass(className, &EngineWindow::windowProc,
                   view ? LoadCursorW(nullptr, IDC_ARROW) : nullptr)) {
    return nullptr;
  }
  std::unique_ptr<EngineWindow> window(new EngineWindow(std::move(handler)));
  const DWORD style = view ? WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS : 0;
  HWND handle = CreateWindowExW(0, className, L"", style, 0, 0, view ? width : 0, view ? height : 0,
                                HWND_MESSAGE, nullptr, engineModule(), window.get());
  if (handle == nullptr) {
    return nullptr;
  }
  window->_handle = handle;
  return window;
}

EngineWindow::~EngineWindow() {
  if (_handle == nullptr) {
    return;
  }
  // Messages sent while the window goes get default processing.
  SetWindowLongPtrW(_handle, GWLP_USERDATA, 0);
  DestroyWindow(_handle);
}

LRESULT CALLBACK EngineWindow::windowProc(HWND window, UINT message, WPARAM wparam,
                                          LPARAM lparam) noexcept {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    return DefWindowProcW(window, message, wparam, lparam);
  }
  auto* self = reinterpret_cast<EngineWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self != nullptr && self->_handler) {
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
