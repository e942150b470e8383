#pragma once

#include "body_plan.h"
#include "frame_roles.h"
#include "pose.h"

namespace asset_generator {

// Walking and running to the right; the left-walking clips are the walk mirrored.
Pose walkPose(const BodyPlan& plan, const FrameRole& role, bool blinking, bool mirrored);
Pose runPose(const BodyPlan& plan, const FrameRole& role, bool blinking);

}  // namespace asset_generator
