#pragma once

#include "body_plan.h"
#include "frame_roles.h"
#include "pose.h"

namespace asset_generator {

// Standing at ease, the pose of frames that no clip shows.
Pose restingPose();

Pose breathePose(const BodyPlan& plan, const FrameRole& role);
Pose blinkPose(const BodyPlan& plan, const FrameRole& role);
Pose asleepPose(const BodyPlan& plan, const FrameRole& role);
Pose wakingUpPose(const BodyPlan& plan, const FrameRole& role);
Pose yawnPose(const BodyPlan& plan, const FrameRole& role);
Pose sleepyStandPose(const BodyPlan& plan, const FrameRole& role);
Pose noddingPose(const BodyPlan& plan, const FrameRole& role);

}  // namespace asset_generator
