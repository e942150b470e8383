/*
 * Resolves the player-name placeholder in dialogue text. Before filling it in, the name is trimmed
 * of Unicode white space, one decoded code point at a time.
 */
#include "app/views/dialogue/dialogue_line.h"

#include <algorithm>

#include "toolkit/text/utf8.h"

namespace app {
namespace {

constexpr std::string_view kPlaceholder = "{playerName}";
constexpr std::string_view kNameless = "friend";

// The code points of Unicode's White_Space property.
bool isWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// Decodes the text once, taking the offset of the first non-white code point and the end of the
// last; for "  Ana ", start is 2 and end is 5, giving "Ana". Text that is all white space, or
// empty, yields an empty view.
std::string_view trimmed(std::string_view text) {
  std::size_t start = text.size();
  std::size_t end = 0;
  for (std::size_t offset = 0; offset < text.size();) {
    const toolkit::Utf8CodePoint decoded = toolkit::decodeUtf8(text, offset);
    if (!isWhiteSpace(decoded.value)) {
      start = std::min(start, offset);
      end = offset + decoded.length;
    }
    offset += decoded.length;
  }
  return start < end ? text.substr(start, end - start) : std::string_view{};
}

}  // namespace

std::string resolveDialogueText(std::string_view text,
                                const std::optional<std::string>& playerName) {
  if (text.find(kPlaceholder) == std::string_view::npos) {
    return std::string(text);
  }
  std::string_view name = playerName ? trimmed(*playerName) : std::string_view{};
  if (name.empty()) {
    name = kNameless;
  }
  std::string resolved;
  std::size_t from = 0;
  // Each search starts after the last placeholder replaced and runs on `text`, not on `resolved`,
  // so a name containing "{playerName}" is never replaced again. For example, "Hi {playerName}!"
  // with "Ana" becomes "Hi Ana!".
  for (std::size_t at = text.find(kPlaceholder); at != std::string_view::npos;
       at = text.find(kPlaceholder, from)) {
    resolved.append(text.substr(from, at - from)).append(name);
    from = at + kPlaceholder.size();
  }
  resolved.append(text.substr(from));
  return resolved;
}

}  // namespace app
