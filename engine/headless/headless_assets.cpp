/*
 * Reads assets by key: an invalid key yields nothing, memory entries win, and the disk folder is
 * tried last.
 */
#include "engine/headless/headless_assets.h"

#include "engine/common/asset_key.h"

namespace engine {

void HeadlessAssets::add(std::string key, std::vector<std::uint8_t> bytes) {
  // A repeated key replaces the bytes added before.
  _memory[std::move(key)] = std::move(bytes);
}

std::optional<std::vector<std::uint8_t>> HeadlessAssets::read(const std::string& key) const {
  if (!isValidAssetKey(key)) {
    return std::nullopt;
  }
  if (auto found = _memory.find(key); found != _memory.end()) {
    return found->second;
  }
  return _folder.read(key);
}

}  // namespace engine
