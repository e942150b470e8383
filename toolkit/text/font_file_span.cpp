/*
 * Bounds-checked big-endian reads and sub-stretches over a span of font bytes. Every read and
 * every part goes through `checked`, which calls `require` and throws a FormatError prefixed with
 * the stretch's name when the bytes would leave the stretch.
 */
#include "toolkit/text/font_file_span.h"

#include <string>

#include "toolkit/foundation/errors.h"

namespace toolkit {

std::uint16_t FontFileSpan::u16(std::uint64_t at) const {
  const std::size_t i = checked(at, 2);
  // The high byte comes first: bytes 0x01 0x02 give 0x0102.
  return static_cast<std::uint16_t>((_bytes[i] << 8) | _bytes[i + 1]);
}

std::uint32_t FontFileSpan::u32(std::uint64_t at) const {
  const std::size_t i = checked(at, 4);
  return (std::uint32_t{_bytes[i]} << 24) | (std::uint32_t{_bytes[i + 1]} << 16) |
         (std::uint32_t{_bytes[i + 2]} << 8) | std::uint32_t{_bytes[i + 3]};
}

FontFileSpan FontFileSpan::part(std::uint64_t offset, std::uint64_t length,
                                const char* name) const {
  const std::size_t start = checked(offset, length);
  // `checked` has already shown that `length` fits after `start`, so the subspan stays inside.
  return FontFileSpan(_bytes.subspan(start, static_cast<std::size_t>(length)), name);
}

FontFileSpan FontFileSpan::from(std::uint64_t offset) const {
  // An offset equal to the size gives an empty stretch rather than a failure.
  const std::size_t start = checked(offset, 0);
  return FontFileSpan(_bytes.subspan(start), _name);
}

void FontFileSpan::fail(const char* problem) const {
  throw FormatError(std::string(_name) + ": " + problem);
}

}  // namespace toolkit
