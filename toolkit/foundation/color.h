#pragma once

#include <cstdint>

namespace toolkit {

// A colour with straight (not premultiplied) alpha, written as a 0xAARRGGBB literal:
// `Color(0xFF000000)` is opaque black, `Color(0x00000000)` fully transparent.
class Color {
 public:
  constexpr Color() = default;
  constexpr explicit Color(std::uint32_t argb) : _argb(argb) {}
  static constexpr Color fromARGB(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return Color((std::uint32_t{a} << 24) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) |
                 std::uint32_t{b});
  }

  constexpr std::uint32_t value() const { return _argb; }
  constexpr std::uint8_t alpha() const { return static_cast<std::uint8_t>(_argb >> 24); }
  constexpr std::uint8_t red() const { return static_cast<std::uint8_t>(_argb >> 16); }
  constexpr std::uint8_t green() const { return static_cast<std::uint8_t>(_argb >> 8); }
  constexpr std::uint8_t blue() const { return static_cast<std::uint8_t>(_argb); }
  constexpr bool isTransparent() const { return alpha() == 0; }

  constexpr Color withAlpha(std::uint8_t alpha) const {
    return Color((_argb & 0x00FFFFFFu) | (std::uint32_t{alpha} << 24));
  }

  // The colour as one premultiplied 0xAARRGGBB pixel.
  std::uint32_t premultiplied() const;

  constexpr bool operator==(const Color&) const = default;

 private:
  std::uint32_t _argb = 0;
};

}  // namespace toolkit
