#include "host/engine_project.h"

namespace host {

// Builds a project whose three paths lie in the given folder; entry point, arguments and engine
// options keep their defaults.
EngineProject EngineProject::FromDataFolder(std::wstring_view folder) {
  EngineProject project;
  project.assets_path = std::wstring(folder) + L"\\" + std::wstring(kEngineAssetFolderName);
  project.icu_data_path = std::wstring(folder) + L"\\icudtl.dat";
  project.app_library_path = std::wstring(folder) + L"\\app.so";
  return project;
}

}  // namespace host
