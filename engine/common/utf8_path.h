#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Paths to and from the UTF-8 text of the app table, also where the native encoding is wide.
std::filesystem::path pathFromUtf8(std::string_view text);
std::string utf8FromPath(const std::filesystem::path& path);

}  // namespace engine
