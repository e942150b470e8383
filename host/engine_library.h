#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>

namespace host {

// The engine's library, engine.dll beside the program. The program binds to it late, so that a
// missing or damaged library ends the program with a clear line instead of the loader's dialog:
// it is loaded here first, and every entry point the host calls is checked for.
class EngineLibrary {
 public:
  static constexpr const wchar_t* kFileName = L"engine.dll";

  // Loads the library from the folder of the running program.
  static EngineLibrary LoadBesideProgram();
  // Loads the library at `path`.
  static EngineLibrary Load(const std::wstring& path);
  // Whether a library named engine.dll is loaded in the process.
  static bool IsLoaded();

  bool Loaded() const { return module != nullptr; }
  // What went wrong, naming the file; empty when the library is loaded.
  const std::string& Failure() const { return failure; }

 private:
  struct ModuleDeleter {
    void operator()(HMODULE module) const { FreeLibrary(module); }
  };

  std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleDeleter> module;
  std::string failure;
};

}  // namespace host
