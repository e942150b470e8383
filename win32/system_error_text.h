#pragma once

#include <windows.h>

#include <string>

namespace win32 {

// The system's text for an error code, in UTF-8, without the line break it ends with; empty when
// the system has none.
std::string systemMessage(DWORD error);

// The same as words for a line: without a final full stop either, and "error <code>" when the
// system has no text.
std::string systemErrorText(DWORD error);

}  // namespace win32
