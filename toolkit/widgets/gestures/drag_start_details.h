#pragma once

#include "toolkit/foundation/geometry.h"

namespace toolkit {

// Where a drag started: the position of the press that became the drag.
struct DragStartDetails {
  Offset globalPosition;
  Offset localPosition;
};

}  // namespace toolkit
