#pragma once

#include <windows.h>

namespace win32 {

// The module (program or library) that this code is linked into. The library is static, so every
// module that links it holds its own copy, and each finds itself.
HINSTANCE thisModule() noexcept;

// Makes sure a window class of `name` exists in this module, registering it with `procedure` and
// `cursor` (none: the class sets no cursor) when it does not. False when it cannot be registered.
bool registerWindowClass(const wchar_t* name, WNDPROC procedure, HCURSOR cursor = nullptr) noexcept;

}  // namespace win32
