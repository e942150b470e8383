#pragma once

#include <cstdint>

#include "toolkit/async/duration.h"
#include "toolkit/foundation/geometry.h"

namespace toolkit {

enum class PointerPhase { down, move, up, cancel };

// One pointer event from the engine, at a position in logical pixels from the view's top-left
// corner. Events of one pointer share its id.
struct PointerEvent {
  PointerPhase phase = PointerPhase::down;
  std::int64_t pointerId = 0;
  Offset position;
  TimePoint timeStamp{0};
  bool operator==(const PointerEvent&) const = default;
};

}  // namespace toolkit
