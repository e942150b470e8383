#include "toolkit/foundation/color.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

Color Color::withOpacity(double opacity) const {
  const double clamped = std::isnan(opacity) ? 0.0 : std::clamp(opacity, 0.0, 1.0);
  return withAlpha(static_cast<std::uint8_t>(std::lround(clamped * 255.0)));
}

std::uint32_t Color::premultiplied() const {
  const std::uint32_t a = alpha();
  auto scale = [a](std::uint32_t channel) { return (channel * a + 127) / 255; };
  return (a << 24) | (scale(red()) << 16) | (scale(green()) << 8) | scale(blue());
}

}  // namespace toolkit
