/*
 * Rejects keys by whole-key checks first, then walks them one segment at a time. For example, in
 * "a/../b" the second segment is "..", so the key is rejected.
 */
#include "engine/common/asset_key.h"

namespace engine {

bool isValidAssetKey(std::string_view key) {
  if (key.empty() || key.front() == '/' || key.front() == '\\' ||
      key.find_first_of(std::string_view(":\0", 2)) != std::string_view::npos) {
    return false;
  }
  for (;;) {
    const std::size_t end = key.find_first_of("/\\");
    if (key.substr(0, end) == "..") {
      return false;
    }
    if (end == std::string_view::npos) {
      return true;
    }
    key.remove_prefix(end + 1);
  }
}

}  // namespace engine
