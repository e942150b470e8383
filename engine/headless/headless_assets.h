#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The headless engine's asset folder: assets added in memory, over an optional folder on disk.
// Keys are relative paths; a key with a root, a drive or a ".." segment names no asset, so a key
// never reaches outside the folder.
class HeadlessAssets {
 public:
  void setFolder(std::filesystem::path folder) { _folder = std::move(folder); }
  void add(std::string key, std::vector<std::uint8_t> bytes);

  std::optional<std::vector<std::uint8_t>> read(const std::string& key) const;
  static bool isSafeKey(const std::string& key);

 private:
  std::optional<std::filesystem::path> _folder;
  std::map<std::string, std::vector<std::uint8_t>> _memory;
};

}  // namespace engine
