/*
 * Premultiplies a colour's channels by its alpha, rounding to nearest.
 */
#include "toolkit/foundation/color.h"

namespace toolkit {

std::uint32_t Color::premultiplied() const {
  const std::uint32_t a = alpha();
  // Channel 200 at alpha 128 gives (25600 + 127) / 255 = 100.
  auto scale = [a](std::uint32_t channel) { return (channel * a + 127) / 255; };
  return (a << 24) | (scale(red()) << 16) | (scale(green()) << 8) | scale(blue());
}

}  // namespace toolkit
