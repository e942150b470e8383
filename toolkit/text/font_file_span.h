#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace toolkit {

// A stretch of a font file, a table or a structure inside one, that every read is checked
// against. Offsets count from the stretch's start and values are big-endian; a read or a part
// that would leave the stretch fails with a format error naming the stretch.
class FontFileSpan {
 public:
  FontFileSpan() = default;
  FontFileSpan(std::span<const std::uint8_t> bytes, const char* name)
      : _bytes(bytes), _name(name) {}

  const char* name() const { return _name; }
  std::size_t size() const { return _bytes.size(); }
  // Where this stretch starts in `outer`, which holds it.
  std::size_t offsetIn(const FontFileSpan& outer) const {
    return static_cast<std::size_t>(_bytes.data() - outer._bytes.data());
  }

  bool holds(std::uint64_t offset, std::uint64_t length) const {
    return offset <= size() && length <= size() - offset;
  }
  std::uint8_t u8(std::uint64_t at) const { return _bytes[checked(at, 1)]; }
  std::uint16_t u16(std::uint64_t at) const;
  std::int16_t i16(std::uint64_t at) const { return static_cast<std::int16_t>(u16(at)); }
  std::uint32_t u32(std::uint64_t at) const;

  // The `length` bytes at `offset`, under this stretch's name or another.
  FontFileSpan part(std::uint64_t offset, std::uint64_t length) const {
    return part(offset, length, _name);
  }
  FontFileSpan part(std::uint64_t offset, std::uint64_t length, const char* name) const;
  // The bytes from `offset` to the end.
  FontFileSpan from(std::uint64_t offset) const;

  // Fails with the format error "<name>: <problem>".
  [[noreturn]] void fail(const char* problem) const;
  void require(bool condition, const char* problem) const {
    if (!condition) {
      fail(problem);
    }
  }

 private:
  std::size_t checked(std::uint64_t offset, std::uint64_t length) const {
    require(holds(offset, length), "reaches past its end");
    return static_cast<std::size_t>(offset);
  }

  std::span<const std::uint8_t> _bytes;
  const char* _name = "font";
};

}  // namespace toolkit
