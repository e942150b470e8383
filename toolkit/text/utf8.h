#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace toolkit {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// A code point read from UTF-8 text and the number of bytes it took (at least 1).
struct Utf8CodePoint {
  char32_t value = 0;
  std::size_t length = 0;
};

// Decodes the code point that starts at `offset`. A malformed sequence reads as U+FFFD covering
// its maximal subpart: a byte that cannot start a sequence, or the valid start of a sequence that
// breaks off (a missing or unexpected continuation byte, an overlong form, a surrogate, a value
// past U+10FFFF). Decoding so always moves on and never reads past the end of `text`. Throws
// RangeError when `offset` is not inside `text`.
Utf8CodePoint decodeUtf8(std::string_view text, std::size_t offset);

// Appends the UTF-8 form of `codePoint`; a surrogate or a value past U+10FFFF appends U+FFFD.
void appendUtf8(std::string& text, char32_t codePoint);

}  // namespace toolkit
