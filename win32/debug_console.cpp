#include "win32/debug_console.h"

#include <windows.h>

#include <string>

#include "win32/wide_text.h"

namespace win32 {

void writeDebugLine(std::string_view line) noexcept {
  try {
    const std::wstring wide = wideFromUtf8(line).value_or(std::wstring()) + L"\n";
    OutputDebugStringW(wide.c_str());
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error == nullptr || error == INVALID_HANDLE_VALUE) {
      return;
    }
    DWORD written = 0;
    DWORD mode = 0;
    if (GetConsoleMode(error, &mode)) {
      WriteConsoleW(error, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
      return;
    }
    // A pipe or a file: the bytes as they are, so the reader sees UTF-8.
    std::string bytes(line);
    bytes += '\n';
    WriteFile(error, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  } catch (...) {
    // Out of memory: the line is lost.
  }
}

void writeDebugLine(std::initializer_list<std::string_view> pieces) noexcept {
  try {
    std::string line;
    for (std::string_view piece : pieces) {
      line += piece;
    }
    writeDebugLine(line);
  } catch (...) {
    // Out of memory: the line is lost.
  }
}

}  // namespace win32
