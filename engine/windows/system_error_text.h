#pragma once

#include <windows.h>

#include <string>

namespace engine {

// The system's words for an error code (UTF-8, no line break, no final full stop), or
// "error <code>" when it has none.
std::string systemErrorText(DWORD error);

}  // namespace engine
