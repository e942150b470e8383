#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// An engine's asset folder on disk. Keys are UTF-8 relative paths (`isValidAssetKey`); a key that
// is not valid, names no regular file or cannot be read gives no bytes.
class AssetFolder {
 public:
  AssetFolder() = default;
  explicit AssetFolder(std::filesystem::path root) : _root(std::move(root)) {}

  const std::optional<std::filesystem::path>& root() const { return _root; }
  std::optional<std::vector<std::uint8_t>> read(std::string_view key) const;

 private:
  static std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path);

  std::optional<std::filesystem::path> _root;
};

}  // namespace engine
