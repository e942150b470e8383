#pragma once

#include <optional>

#include "app/views/characters/mopi_painter.h"

namespace app::testing {

// Where the painter puts a frame, without painting it.
struct MopiPainterTestAccess {
  static std::optional<toolkit::Rect> fitRect(toolkit::Size area, const toolkit::Rect& source) {
    return MopiPainter::_fitRect(area, source);
  }
};

}  // namespace app::testing
