#pragma once

#include <optional>

#include "body_plan.h"
#include "clip_kind.h"
#include "frame_roles.h"
#include "pose.h"

namespace asset_generator {

// The pose of a frame in its role; a frame without one stands at rest.
Pose poseFor(const BodyPlan& plan, const std::optional<FrameRole>& role);

}  // namespace asset_generator
