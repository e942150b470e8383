#pragma once

#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app_abi.h"

namespace engine {

// The loaded app library and its entry point; unloaded when destroyed.
class AppLibrary {
 public:
  // Loads the library at `path` and finds the entry point `entryName`. On failure gives null and
  // sets `reason` to why, in words for the debug console.
  static std::unique_ptr<AppLibrary> load(const std::filesystem::path& path,
                                          const std::string& entryName, std::string& reason);
  AppLibrary(const AppLibrary&) = delete;
  AppLibrary& operator=(const AppLibrary&) = delete;
  ~AppLibrary();

  PimletAppEntryPoint entryPoint() const { return _entryPoint; }

 private:
  AppLibrary(HMODULE module, PimletAppEntryPoint entryPoint)
      : _module(module), _entryPoint(entryPoint) {}

  HMODULE _module;
  PimletAppEntryPoint _entryPoint;
};

}  // namespace engine
