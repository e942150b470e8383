/*
 * Reads an asset's bytes from a folder on disk. `read` rejects a missing root or an invalid key
 * and joins the key to the root; `readFile` loads the whole file. Any failure gives no bytes: a
 * file that is missing or not a regular file, a stream that will not open, or a failed read.
 */
#include "engine/common/asset_folder.h"

#include <fstream>
#include <iterator>
#include <string>

#include "engine/common/asset_key.h"
#include "engine/common/utf8_path.h"

namespace engine {

std::optional<std::vector<std::uint8_t>> AssetFolder::read(std::string_view key) const {
  if (!_root || !isValidAssetKey(key)) {
    return std::nullopt;
  }
  try {
    return readFile(*_root / pathFromUtf8(key));
  } catch (...) {
    // A key that is not UTF-8 has no path on a system with wide paths.
    return std::nullopt;
  }
}

std::optional<std::vector<std::uint8_t>> AssetFolder::readFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
  // Reaching the end sets only eofbit, so `bad()` alone marks a failed read.
  if (file.bad()) {
    return std::nullopt;
  }
  return bytes;
}

}  // namespace engine
