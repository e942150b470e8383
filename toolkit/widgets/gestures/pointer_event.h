#pragma once

#include <cstdint>

#include "toolkit/async/duration.h"
#include "toolkit/foundation/geometry.h"

namespace toolkit {

enum class PointerPhase { down, move, up, cancel };

// One event of a pointer's sequence (down, moves, then up or cancel). `position` is in the view's
// logical pixels; `localPosition` in the coordinates of the box receiving the event.
struct PointerEvent {
  PointerPhase phase = PointerPhase::down;
  std::int64_t pointer = 0;
  Offset position;
  Offset localPosition;
  TimePoint timestamp{0};

  PointerEvent localizedTo(Offset origin) const {
    PointerEvent local = *this;
    local.localPosition = position - origin;
    return local;
  }
};

}  // namespace toolkit
