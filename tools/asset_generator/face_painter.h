#pragma once

#include "body_plan.h"
#include "cell_canvas.h"
#include "placement.h"
#include "pose.h"

namespace asset_generator {

// Eyes, brows, nose, mouth and cheeks of `pose`, on the head that `placement` puts in the frame.
void paintFace(CellCanvas& canvas, const BodyPlan& plan, const Pose& pose,
               const Placement& placement);

}  // namespace asset_generator
