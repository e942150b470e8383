/*
 * Declares eight pose builders, one per named emotion. Each takes a character's BodyPlan and the
 * FrameRole of one frame and returns a Pose value for that frame.
 */
#pragma once

#include "body_plan.h"
#include "frame_roles.h"
#include "pose.h"

namespace asset_generator {

Pose happyPose(const BodyPlan& plan, const FrameRole& role);
Pose excitedPose(const BodyPlan& plan, const FrameRole& role);
Pose surprisedPose(const BodyPlan& plan, const FrameRole& role);
Pose happySurprisedPose(const BodyPlan& plan, const FrameRole& role);
Pose confusedPose(const BodyPlan& plan, const FrameRole& role);
Pose sadPose(const BodyPlan& plan, const FrameRole& role);
Pose angryPose(const BodyPlan& plan, const FrameRole& role);
Pose celebratoryPose(const BodyPlan& plan, const FrameRole& role);

}  // namespace asset_generator
