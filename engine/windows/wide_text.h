#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-16 and UTF-8 on Windows. Invalid input converts to the empty text.
std::wstring wideFromUtf8(std::string_view text);
std::string utf8FromWide(std::wstring_view text);

}  // namespace engine
