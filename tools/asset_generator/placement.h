#pragma once

#include "body_plan.h"
#include "geometry.h"
#include "pose.h"

namespace asset_generator {

constexpr int kFrameWidth = 70;
constexpr int kFrameHeight = 105;

// Where a pose puts a body's parts in the frame: the maps from body and head space to pixels and
// the points that extras hang on.
struct Placement {
  Affine body;
  Affine head;
  Affine ground;  // body space without the pose's movement: for the feet and the floor
  Vec2 leftShoulder;
  Vec2 rightShoulder;
  Vec2 leftHand;
  Vec2 rightHand;
  Vec2 leftFoot;
  Vec2 rightFoot;
  Vec2 leftEye;
  Vec2 rightEye;
  Vec2 mouth;

  Vec2 anchorPoint(Anchor anchor) const;
};

Placement placeBody(const BodyPlan& plan, const Pose& pose);

}  // namespace asset_generator
