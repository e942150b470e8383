#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/common/asset_folder.h"

namespace engine {

// The headless engine's asset folder: assets added in memory, over an optional folder on disk.
// Keys are checked with `isValidAssetKey`, for memory assets too.
class HeadlessAssets {
 public:
  void setFolder(std::filesystem::path folder) { _folder = AssetFolder(std::move(folder)); }
  void add(std::string key, std::vector<std::uint8_t> bytes);

  std::optional<std::vector<std::uint8_t>> read(const std::string& key) const;

 private:
  AssetFolder _folder;
  std::map<std::string, std::vector<std::uint8_t>> _memory;
};

}  // namespace engine
