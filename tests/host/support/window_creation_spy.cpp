/*
 * Installs a CBT hook on the current thread and, at each window creation, compares the new
 * window's class name with the spy's. Matching requests are recorded from the creation parameters,
 * before the system adjusts them. A hook procedure receives no object pointer, so it reaches the
 * spy through active_spy, which names the most recently constructed spy until a destructor clears
 * it.
 */
#include "tests/host/support/window_creation_spy.h"

#include <utility>

namespace host_testing {

namespace {

WindowCreationSpy* active_spy = nullptr;

}  // namespace

WindowCreationSpy::WindowCreationSpy(std::wstring class_name) : class_name(std::move(class_name)) {
  active_spy = this;
  hook = SetWindowsHookExW(WH_CBT, &WindowCreationSpy::OnHook, nullptr, GetCurrentThreadId());
}

WindowCreationSpy::~WindowCreationSpy() {
  UnhookWindowsHookEx(hook);
  active_spy = nullptr;
}

LRESULT CALLBACK WindowCreationSpy::OnHook(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_CREATEWND && active_spy != nullptr) {
    const CREATESTRUCTW* creation = reinterpret_cast<CBT_CREATEWNDW*>(lparam)->lpcs;
    wchar_t name[256] = {};
    GetClassNameW(reinterpret_cast<HWND>(wparam), name, 256);
    if (active_spy->class_name == name) {
      active_spy->requests.push_back(Request{
          RECT{creation->x, creation->y, creation->x + creation->cx, creation->y + creation->cy},
          static_cast<DWORD>(creation->style), creation->dwExStyle,
          creation->lpszName != nullptr ? creation->lpszName : L""});
    }
  }
  // Passing every event on lets the creation and any other hooks proceed unchanged.
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

}  // namespace host_testing
