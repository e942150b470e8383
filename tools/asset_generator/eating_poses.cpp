/*
 * Poses for the eating clips. Each function starts from restingPose and sets the face, hands and
 * food extras from the frame's role. holdFood places the hands on either side of a point and
 * anchors the food to the right hand. eatingFoodPose rebuilds eatingBitePose's hands from the same
 * role and then hides the character, so the food layer lines up with the character layer.
 */
#include "eating_poses.h"

#include "pose_helpers.h"
#include "rest_poses.h"

namespace asset_generator {
namespace {

// This scale is shared by holdFood and eatingFoodPose, so the food is the same size in sitting
// clips and in the bite layers.
constexpr double kFoodSize = 1.4;

// Both hands hold the food at `at`, a point of body space.
void holdFood(Pose& pose, Vec2 at, int bites) {
  // The hands sit 10 units apart and 1.5 below `at`. The food's offset of {-5, -1.5} is exactly
  // the negative of the right hand's offset from `at`.
  pose.left = handAt(at + Vec2{-5, 1.5});
  pose.right = handAt(at + Vec2{5, 1.5});
  pose.extras.push_back(extraAt(ExtraKind::food, {-5, -1.5}, kFoodSize, bites, Anchor::rightHand));
}

// Even steps hold the food 4 below the mouth and odd steps 8 below; for example, step 3 gives
// mouthOf(plan) + {0, 8}.
Vec2 bitePlace(const BodyPlan& plan, int step) {
  return mouthOf(plan) + (step % 2 == 0 ? Vec2{0, 4} : Vec2{0, 8});
}

}  // namespace

// Cycles four frames on ordinal % 4: looking left with the food in the lap, lifting it to the open
// mouth, munching with full cheeks, and looking right. Frames 0 and 1 pass bites = 1 and frames 2
// and 3 pass 2.
Pose eatingIdlePose(const BodyPlan& plan, const FrameRole& role) {
  Pose pose = restingPose();
  sitDown(plan, pose);
  pose.mouth = Mouth::smile;
  const Vec2 lap = chestOf(plan) + Vec2{0, 4};
  switch (role.ordinal % 4) {
    case 0:
      pose.look = {-0.8, 0};
      pose.head = {-1, 0};
      holdFood(pose, lap, 1);
      break;
    case 1:
      pose.mouth = Mouth::open;
      holdFood(pose, mouthOf(plan) + Vec2{0, 4}, 1);
      break;
    case 2:
      pose.eyes = Eyes::happy;
      pose.mouth = Mouth::munch;
      pose.cheeksFull = true;
      holdFood(pose, lap, 2);
      break;
    default:
      pose.look = {0.8, 0};
      pose.head = {1, 0};
      holdFood(pose, lap, 2);
      break;
  }
  // This runs after the switch, so a short frame of 6 or fewer shows closed eyes whatever its case
  // chose.
  if (role.hold <= 6) {
    pose.eyes = Eyes::closed;
  }
  return pose;
}

// The first intro frame jumps 3 units up with an enlarged mouth, and later intro frames squash.
// Loop frames then lean left on even ordinals and right on odd ones, moving the exclamation sign
// and the sweat drop with them.
Pose eatingSurprisedPose(const BodyPlan& plan, const FrameRole& role) {
  Pose pose = restingPose();
  pose.eyes = Eyes::wide;
  pose.brows = Brows::raised;
  pose.mouth = Mouth::open;
  pose.feature = 1;
  const Vec2 held = chestOf(plan) + Vec2{0, 1};
  if (isIntro(role)) {
    if (role.ordinal == 0) {
      pose.shift = {0, -3};
      pose.airborne = true;
      pose.mouthSize = 1.3;
      holdFood(pose, held + Vec2{0, -6}, 1);
    } else {
      pose.squash = 2;
      holdFood(pose, held, 1);
    }
    pose.extras.push_back(signBeside(plan, ExtraKind::exclaim, 1, 1.4));
    return pose;
  }
  const bool left = role.ordinal % 2 == 0;
  pose.shift = {left ? -1.0 : 1.0, 0};
  pose.look = {left ? -0.8 : 0.8, 0};
  holdFood(pose, held, 1);
  pose.extras.push_back(signBeside(plan, ExtraKind::exclaim, left ? -1 : 1, 1.2));
  pose.extras.push_back(
      extraAt(ExtraKind::sweat, {plan.eyeRx + 2.5, left ? -3.0 : -1.0}, 1, 0, Anchor::rightEye));
  return pose;
}

// Counted over the whole clip, so an intro frame and the loop's first frame differ.
Pose eatingBitePose(const BodyPlan& plan, const FrameRole& role) {
  Pose pose = restingPose();
  // The parity of clipOrdinal decides the frame: even frames bite with closed eyes and a shout,
  // and odd frames munch with full cheeks and a small squash.
  const bool biting = role.clipOrdinal % 2 == 0;
  const Vec2 food = bitePlace(plan, role.clipOrdinal);
  pose.left = handAt(food + Vec2{-5, 1.5});
  pose.right = handAt(food + Vec2{5, 1.5});
  pose.eyes = biting ? Eyes::closed : Eyes::happy;
  pose.mouth = biting ? Mouth::shout : Mouth::munch;
  pose.mouthSize = 0.7;
  pose.cheeksFull = !biting;
  pose.squash = biting ? 0 : 1;
  return pose;
}

// Uses the same parity test as eatingBitePose, so the food shows 1 on biting frames and 2 on
// chewing frames, matching the character layer beneath it.
Pose eatingFoodPose(const BodyPlan& plan, const FrameRole& role) {
  Pose pose = eatingBitePose(plan, role);
  pose.showCharacter = false;
  const bool biting = role.clipOrdinal % 2 == 0;
  pose.extras.push_back(
      extraAt(ExtraKind::food, {-5, -1.5}, kFoodSize, biting ? 1 : 2, Anchor::rightHand));
  if (!biting) {
    // Crumbs fall only on munching frames, anchored to the mouth at three points below it.
    for (const Vec2& crumb : {Vec2{-3, 6}, Vec2{4, 9}, Vec2{0, 12}}) {
      pose.extras.push_back(extraAt(ExtraKind::confetti, crumb, 1, 0, Anchor::mouth));
    }
  }
  return pose;
}

// Frames 0 to 2 chew with the mouth shifted 0, -1 and +1. Frame 0 holds the arms at 30 and frames
// 1 and 2 at 18. Frames 3 to 5 each get their own face, and frame 6 onward all repeat the default
// case, with a hand at the chest and a larger heart.
Pose chewingPose(const BodyPlan& plan, const FrameRole& role) {
  Pose pose = restingPose();
  const int step = role.clipOrdinal;
  if (step < 3) {
    pose.cheeksFull = true;
    pose.eyes = Eyes::happy;
    pose.mouth = Mouth::munch;
    pose.mouthShift = {step == 1 ? -1.0 : step == 2 ? 1.0 : 0.0, 0};
    pose.squash = step == 2 ? 1 : 0;
    pose.left = armAt(step == 0 ? 30 : 18);
    pose.right = armAt(step == 0 ? 30 : 18);
    return pose;
  }
  switch (step) {
    case 3:
      pose.eyes = Eyes::closed;
      pose.mouth = Mouth::pucker;
      pose.head = {0, 1};
      break;
    case 4:
      pose.eyes = Eyes::happy;
      pose.mouth = Mouth::smile;
      pose.blush = true;
      pose.extras.push_back(signBeside(plan, ExtraKind::heart, 1, 1.5));
      break;
    case 5:
      pose.eyes = Eyes::happy;
      pose.mouth = Mouth::grin;
      pose.mouthSize = 0.6;
      pose.blush = true;
      break;
    default:
      pose.eyes = Eyes::happy;
      pose.mouth = Mouth::smile;
      pose.right = handAt(chestOf(plan) + Vec2{2, 8});
      pose.extras.push_back(signBeside(plan, ExtraKind::heart, 1, 1.7));
      break;
  }
  return pose;
}

}  // namespace asset_generator
