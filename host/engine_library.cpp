#include "host/engine_library.h"

#include <string_view>

#include "host/command_line_arguments.h"
#include "host/program_folder.h"

namespace host {

namespace {

// Every entry point of the engine interface, from its header.
constexpr const char* kEntryPoints[] = {
#include "host/engine_entry_points.inc"
};

std::string SystemMessage(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = length > 0 ? std::wstring(text, length) : std::wstring();
  LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                              message.back() == L' ' || message.back() == L'.')) {
    message.pop_back();
  }
  if (message.empty()) {
    return "error " + std::to_string(error);
  }
  return WideToUtf8(message.c_str());
}

}  // namespace

EngineLibrary EngineLibrary::LoadBesideProgram() {
  return Load(ProgramFolder() + L"\\" + kFileName);
}

EngineLibrary EngineLibrary::Load(const std::wstring& path) {
  EngineLibrary library;
  const std::string shown_path = WideToUtf8(path.c_str());
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module == nullptr) {
    library.failure = "pimlet: cannot load the engine library " + shown_path + ": " +
                      SystemMessage(GetLastError());
    return library;
  }
  library.module.reset(module);
  for (const char* entry_point : kEntryPoints) {
    if (GetProcAddress(module, entry_point) == nullptr) {
      library.failure =
          "pimlet: the engine library " + shown_path + " has no entry point " + entry_point;
      library.module.reset();
      return library;
    }
  }
  return library;
}

bool EngineLibrary::IsLoaded() {
  return GetModuleHandleW(kFileName) != nullptr;
}

}  // namespace host
