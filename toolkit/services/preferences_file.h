#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace toolkit {

// A stored preference: text, a 64-bit integer or a finite real.
using PreferenceValue = std::variant<std::string, std::int64_t, double>;
// The entries of a preferences file by their full key.
using PreferenceEntries = std::map<std::string, PreferenceValue, std::less<>>;

// The preferences file is one JSON object whose members are the entries. A real is written with a
// fraction or an exponent ("300.0", "1e+308") and an integer without, so each reads back as the
// type it was stored as. Members of other kinds (null, true, an array, an object) and integers
// beyond the signed 64-bit range are no entries and are dropped when the file is read; integer
// literals too long even for 64 unsigned bits read as reals, and a number beyond the range of a
// 64-bit real makes the whole file unreadable.
inline constexpr std::size_t kMaxPreferencesFileSize = 1 << 20;

struct DecodedPreferences {
  std::optional<PreferenceEntries> entries;
  std::string error;  // why the bytes are no preferences file, when they are not
};

// Never throws: bytes that are not JSON, JSON that is not an object, or more bytes than any
// preferences file has, give an error.
DecodedPreferences decodePreferencesFile(std::span<const std::uint8_t> bytes);

// UTF-8 JSON text ending in a line break. Keys and texts must be valid UTF-8 and reals finite.
std::string encodePreferencesFile(const PreferenceEntries& entries);

// Whether the file can hold a key or a text: it must be valid UTF-8.
bool isStorableText(std::string_view text);

}  // namespace toolkit
