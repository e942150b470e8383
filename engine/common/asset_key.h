#pragma once

#include <string_view>

namespace engine {

// Whether `key` may name an asset: a relative path inside the asset folder, with '/' or '\' as
// separators. A key that is empty, starts with a separator, holds a ':' (a drive or a stream) or
// a NUL, or has a ".." segment names no asset, so no key reaches outside the folder.
bool isValidAssetKey(std::string_view key);

}  // namespace engine
