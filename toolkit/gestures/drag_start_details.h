#pragma once

#include "toolkit/foundation/geometry.h"

namespace toolkit {

// Where a drag started: the position of the press that became the drag, in the view's logical
// pixels.
struct DragStartDetails {
  Offset globalPosition;
};

}  // namespace toolkit
