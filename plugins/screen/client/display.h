#pragma once

#include <optional>
#include <string>

#include "toolkit/foundation/geometry.h"

namespace plugins::screen {

// A display as the screen plug-in reports it, in logical pixels in desktop coordinates.
struct Display {
  std::string id;
  toolkit::Size size;
  // The top-left corner and the size of the part the taskbar does not cover; either may be
  // missing.
  std::optional<toolkit::Offset> workAreaOrigin;
  std::optional<toolkit::Size> workAreaSize;
  std::optional<double> scaleFactor;

  // The work area: at its origin, or at (0, 0) when that is missing, of its size, or of the
  // display's full size when that is missing.
  toolkit::Rect workArea() const {
    const toolkit::Offset origin = workAreaOrigin.value_or(toolkit::Offset{});
    const toolkit::Size extent = workAreaSize.value_or(size);
    return toolkit::Rect::fromLTWH(origin.dx, origin.dy, extent.width, extent.height);
  }
};

}  // namespace plugins::screen
