/*
 * Checks that the path names a file before loading it, then looks up the entry point, giving null
 * and a reason on each failure.
 */
#include "engine/windows/app_library.h"

#include "win32/system_error_text.h"

namespace engine {

std::unique_ptr<AppLibrary> AppLibrary::load(const std::filesystem::path& path,
                                             const std::string& entryName, std::string& reason) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    reason = "the file does not exist";
    return nullptr;
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    reason = "it is a folder, not a library";
    return nullptr;
  }
  // No dialog box for a file that is no library; the failure comes back as an error code.
  DWORD previousMode = 0;
  SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previousMode);
  // With an absolute path, this flag makes Windows look for the library's own dependencies in its
  // folder first.
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  // Read before the error mode is restored, so no later call overwrites the load's error code.
  const DWORD error = GetLastError();
  SetThreadErrorMode(previousMode, nullptr);
  if (module == nullptr) {
    // The file name fills any placeholder in the system's message.
    const std::string words = win32::systemErrorText(error, {path.filename().native()});
    reason = error == ERROR_BAD_EXE_FORMAT ? "it is not a library (" + words + ")"
                                           : "it cannot be loaded (" + words + ")";
    return nullptr;
  }
  auto entry = reinterpret_cast<PimletAppEntryPoint>(
      reinterpret_cast<void*>(GetProcAddress(module, entryName.c_str())));
  if (entry == nullptr) {
    // A library without the entry point is unloaded again rather than kept.
    FreeLibrary(module);
    reason = "it has no entry point \"" + entryName + "\"";
    return nullptr;
  }
  return std::unique_ptr<AppLibrary>(new AppLibrary(module, entry));
}

AppLibrary::~AppLibrary() {
  // Unloading invalidates the entry point and all app code, so nothing may call into the app
  // afterwards.
  FreeLibrary(_module);
}

}  // namespace engine
