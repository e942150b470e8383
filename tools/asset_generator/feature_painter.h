#pragma once

#include "body_plan.h"
#include "cell_canvas.h"
#include "placement.h"
#include "pose.h"

namespace asset_generator {

// The parts of the signature feature that lie behind the head (antennae, ears) and those in
// front of it (a cap).
void paintFeatureBehind(CellCanvas& canvas, const BodyPlan& plan, const Pose& pose,
                        const Placement& placement);
void paintFeatureInFront(CellCanvas& canvas, const BodyPlan& plan, const Pose& pose,
                         const Placement& placement);

}  // namespace asset_generator
