#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// Where the engine finds its assets, its ICU data and the app library, and what the app's entry
// point gets as arguments. The paths are relative to the program's folder.
struct EngineProject {
  std::wstring assets_path;
  std::wstring icu_data_path;
  std::wstring app_library_path;
  std::string entry_point;
  std::vector<std::string> entry_point_arguments;
  std::array<std::int32_t, 2> engine_options{0, 0};

  // The project of a data folder (for the program: "data" beside it).
  static EngineProject FromDataFolder(std::wstring_view folder);
};

// The program's data folder, beside it.
inline constexpr std::wstring_view kDataFolderName = L"data";

// The folder inside the data folder that holds the engine's assets; the app looks for its tray
// icon in it too.
inline constexpr std::wstring_view kEngineAssetFolderName = L"" PIMLET_ENGINE_ASSET_FOLDER;

}  // namespace host
