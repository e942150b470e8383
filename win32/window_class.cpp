/*
 * Finds the module this code is linked into from the address of one of its own functions, and
 * registers window classes in that module unless they already exist there.
 */
#include "win32/window_class.h"

namespace win32 {

HINSTANCE thisModule() noexcept {
  HMODULE module = nullptr;
  // The unchanged-refcount flag leaves the module's reference count as it is, so the handle needs
  // no freeing.
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&thisModule), &module);
  return module;
}

bool registerWindowClass(const wchar_t* name, WNDPROC procedure, HCURSOR cursor) noexcept {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  // An existing class is kept as it is; its procedure and cursor are not compared with the ones
  // given here.
  if (GetClassInfoExW(thisModule(), name, &windowClass)) {
    return true;
  }
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = thisModule();
  windowClass.hCursor = cursor;
  windowClass.lpszClassName = name;
  // A class that another caller registered between the check and this call still counts as
  // success.
  return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace win32
