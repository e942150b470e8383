#pragma once

#include "body_plan.h"
#include "cell_canvas.h"
#include "pose.h"

namespace asset_generator {

// One frame of the character in `pose`, with its extras, standing on the frame's bottom edge:
// kFrameWidth x kFrameHeight cells.
CellCanvas paintFrame(const BodyPlan& plan, const Pose& pose);

}  // namespace asset_generator
