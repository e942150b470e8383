#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win32 {

// UTF-8 and UTF-16, the way every Windows side of the project converts between them. Input that
// is not valid (bytes that are not UTF-8, an unpaired surrogate) converts to nothing: the result
// is absent, never a partial or substituted conversion, and the caller decides what an
// unconvertible text means to it. The empty text converts to the empty text.
std::optional<std::wstring> wideFromUtf8(std::string_view text);
std::optional<std::string> utf8FromWide(std::wstring_view text);

}  // namespace win32
