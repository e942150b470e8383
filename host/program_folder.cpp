/*
 * Finds the running program's folder by cutting its module path after the last separator.
 */
#include "host/program_folder.h"

#include <windows.h>

namespace host {

std::wstring ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      return {};
    }
    // A result equal to the buffer size means the path was cut short, so the buffer doubles, for
    // example 260 to 520, and the call is retried.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  // Either separator counts.
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

}  // namespace host
