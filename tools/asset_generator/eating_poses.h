#pragma once

#include "body_plan.h"
#include "frame_roles.h"
#include "pose.h"

namespace asset_generator {

Pose eatingIdlePose(const BodyPlan& plan, const FrameRole& role);
Pose eatingSurprisedPose(const BodyPlan& plan, const FrameRole& role);
// The two layers of a bite: the character, and over it the food in its hands. Both take the
// role of their own frame; the layers' frames share segment and position, so they line up.
Pose eatingBitePose(const BodyPlan& plan, const FrameRole& role);
Pose eatingFoodPose(const BodyPlan& plan, const FrameRole& role);
Pose chewingPose(const BodyPlan& plan, const FrameRole& role);

}  // namespace asset_generator
