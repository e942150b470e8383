/*
 * Loads the engine library by path and checks that it exports every name in the entry point list.
 * The result holds either the module or a one-line failure naming the file. When any entry point
 * is absent the module is freed again, so a returned library counts as loaded only when complete.
 */
#include "host/engine_library.h"

#include <filesystem>
#include <string_view>

#include "host/command_line_arguments.h"
#include "host/program_folder.h"
#include "win32/system_error_text.h"

namespace host {

namespace {

// Every entry point of the engine interface, from its header.
constexpr const char* kEntryPoints[] = {
#include "host/engine_entry_points.inc"
};

}  // namespace

EngineLibrary EngineLibrary::LoadBesideProgram() {
  return Load(ProgramFolder() + L"\\" + kFileName);
}

EngineLibrary EngineLibrary::Load(const std::wstring& path) {
  EngineLibrary library;
  const std::string shown_path = WideToUtf8(path.c_str());
  // With a full path, this flag makes the loader look for the library's own dependencies in the
  // library's folder.
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module == nullptr) {
    const DWORD error = GetLastError();
    library.failure =
        "pimlet: cannot load the engine library " + shown_path + ": " +
        win32::systemErrorText(error, {std::filesystem::path(path).filename().native()});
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
  // Only the file name is asked for, so a module of that name from any folder counts.
  return GetModuleHandleW(kFileName) != nullptr;
}

}  // namespace host
