#pragma once

#include "body_plan.h"
#include "frame_roles.h"
#include "pose.h"

namespace asset_generator {

// The characters' idle pieces: Rimola dances and blows soap bubbles, Oblin juggles pebbles and
// hovers on flapping ears, Fusto plays the ocarina and keeps a hackysack up.
Pose dancePose(const BodyPlan& plan, const FrameRole& role);
Pose bubblesPose(const BodyPlan& plan, const FrameRole& role);
Pose jugglingPose(const BodyPlan& plan, const FrameRole& role);
Pose earFlapPose(const BodyPlan& plan, const FrameRole& role);
Pose ocarinaPose(const BodyPlan& plan, const FrameRole& role);
Pose hackysackPose(const BodyPlan& plan, const FrameRole& role);

}  // namespace asset_generator
