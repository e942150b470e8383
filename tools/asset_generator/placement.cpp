/*
 * Maps a pose onto frame pixels for a body plan. bodyToFrame scales for squash, applies the lean,
 * then moves the body to the frame's bottom middle plus the pose's shift. The head map is the
 * pose's head offset followed by the body map. placeBody runs the plan's shoulder, hand, foot, eye
 * and mouth points through these maps, and anchorPoint reads them back for extras.
 */
#include "placement.h"

#include <algorithm>

namespace asset_generator {
namespace {

// Body space's origin lands on the bottom edge at the frame's horizontal middle, (35, 105).
constexpr Vec2 kGroundMiddle{kFrameWidth / 2.0, kFrameHeight};

Affine bodyToFrame(const BodyPlan& plan, const Pose& pose) {
  // Example with crown -40 and squash 4: height 40, scaleY 36/40 = 0.9 and scaleX 1 + 2/40 = 1.05,
  // so a flattened body widens by half as much as it shrinks.
  const double height = -plan.crown();
  const double scaleY = (height - pose.squash) / height;
  const double scaleX = 1.0 + 0.5 * pose.squash / height;
  return Affine::scale(scaleX, scaleY)
      .then(Affine::lean(pose.lean / height))
      .then(Affine::translate(kGroundMiddle + pose.shift));
}

Vec2 handPoint(const BodyPlan& plan, const Arm& arm, double side) {
  // A hand given as a point overrides the arm's angle.
  if (arm.hand) {
    return *arm.hand;
  }
  // The angle is capped at armRaiseLimit. Side -1 mirrors both the shoulder and the reach for the
  // left arm.
  const Vec2 reach = polar(std::min(arm.angle, plan.armRaiseLimit), plan.armLength);
  return {plan.shoulder.x * side + reach.x * side, plan.shoulder.y + reach.y};
}

}  // namespace

Vec2 Placement::anchorPoint(Anchor anchor) const {
  switch (anchor) {
    case Anchor::ground:
      return ground.apply({0, 0});
    case Anchor::body:
      return body.apply({0, 0});
    case Anchor::mouth:
      return mouth;
    case Anchor::leftHand:
      return leftHand;
    case Anchor::rightHand:
      return rightHand;
    case Anchor::leftEye:
      return leftEye;
    case Anchor::rightEye:
      return rightEye;
  }
  // Reached only for an Anchor value outside the listed cases.
  return ground.apply({0, 0});
}

Placement placeBody(const BodyPlan& plan, const Pose& pose) {
  Placement placement;
  placement.body = bodyToFrame(plan, pose);
  placement.head = Affine::translate(pose.head).then(placement.body);
  placement.ground = Affine::translate(kGroundMiddle);
  // The feet follow the pose's shift only when airborne, so they stay planted while a grounded
  // body bobs or sinks.
  const Affine feet =
      pose.airborne ? placement.ground.then(Affine::translate(pose.shift)) : placement.ground;
  placement.leftShoulder = placement.body.apply({-plan.shoulder.x, plan.shoulder.y});
  placement.rightShoulder = placement.body.apply(plan.shoulder);
  placement.leftHand = placement.body.apply(handPoint(plan, pose.left, -1));
  placement.rightHand = placement.body.apply(handPoint(plan, pose.right, 1));
  placement.leftFoot = feet.apply(Vec2{-plan.foot.x, plan.foot.y} + pose.leftFoot);
  placement.rightFoot = feet.apply(plan.foot + pose.rightFoot);
  // Eyes and mouth go through the head map, so they move with pose.head as well as with the body.
  placement.leftEye = placement.head.apply(plan.face + Vec2{-plan.eyeSpacing, 0});
  placement.rightEye = placement.head.apply(plan.face + Vec2{plan.eyeSpacing, 0});
  placement.mouth = placement.head.apply(plan.face + Vec2{0, plan.mouthDrop} + pose.mouthShift);
  return placement;
}

}  // namespace asset_generator
