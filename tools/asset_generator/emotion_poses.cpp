/*
 * Poses for the emotion clips. Each function takes the frame's role, checks it in the order intro,
 * outro, loop, and returns early from each branch. Intros usually derive a progress u from ordinal
 * over distinct, and outros take one from spanProgress. Loops alternate on the parity of ordinal,
 * and isHeld separates long posed frames from quick moving ones. cheerful, hop and addSparkles are
 * shared building blocks, and each pose's extras are pushed onto the Pose so that the painter
 * draws them with the character.
 */
#include "emotion_poses.h"

#include <algorithm>
#include <cmath>

#include "pose_helpers.h"
#include "rest_poses.h"

namespace asset_generator {
namespace {

// A held frame is a pose to look at; a short one is a moment of movement.
bool isHeld(const FrameRole& role) {
  // The threshold is 12: a frame held 12 or longer counts as a pose and gets the still version.
  return role.hold >= 12;
}

// Sparkles on an arc over the head, clear of the body; `step` turns the arc.
void addSparkles(const BodyPlan& plan, Pose& pose, int step, int count) {
  // Each angle falls in [-70, 70), and each step turns the pattern by 37. std::max keeps a single
  // sparkle from dividing by zero. Sizes alternate between 0.7 and 1.1 with the parity of step +
  // i. Points sit at halfWidth + 5 across and 12 to 14 units around crown() + 12.
  const double reach = plan.halfWidth() + 5;
  for (int i = 0; i < count; ++i) {
    const double angle = -70 + std::fmod(37.0 * step + 140.0 * i / std::max(1, count - 1), 140.0);
    const Vec2 around = polar(180 - angle, 1);
    pose.extras.push_back(extraAt(ExtraKind::sparkle,
                                  {around.x * reach, plan.crown() + 12 + around.y * 14},
                                  0.7 + 0.4 * ((step + i) % 2)));
  }
}

// The shared smiling base of the joyful poses, with the feature fully raised.
Pose cheerful() {
  Pose pose = restingPose();
  pose.eyes = Eyes::happy;
  pose.mouth = Mouth::grin;
  pose.blush = true;
  pose.feature = 1;
  return pose;
}

// Up in the air with the arms up, or landing with the knees bent.
void hop(Pose& pose, bool up, double height) {
  if (up) {
    pose.shift = {0, -height};
    pose.airborne = true;
    pose.squash = -1.5;
    pose.left = armAt(150);
    pose.right = armAt(150);
    pose.leftFoot = {1, 0};
    pose.rightFoot = {-1, 0};
  } else {
    pose.squash = 2.5;
    pose.left = armAt(65);
    pose.right = armAt(65);
  }
}

}  // namespace

// Intro frames build up the squash and lift the arms; for example, ordinal 1 gives squash 2.5 and
// arms at 55. Outros ease from squash 1.5 and arms 40 down to 0 and 15, and the eyes open once u
// passes 0.4. In the loop, held frames pose with both arms high and sway the head, while short
// frames hop, up on even ordinals.
Pose happyPose(const BodyPlan& plan, const FrameRole& role) {
  Pose pose = cheerful();
  if (isIntro(role)) {
    pose.squash = 1.5 + role.ordinal;
    pose.mouth = Mouth::smile;
    pose.left = armAt(30 + 25 * role.ordinal);
    pose.right = armAt(30 + 25 * role.ordinal);
    pose.feature = 0.4;
    return pose;
  }
  if (isOutro(role)) {
    const double u = spanProgress(role, false);
    pose.squash = 1.5 * (1 - u);
    pose.mouth = Mouth::smile;
    pose.eyes = u > 0.4 ? Eyes::open : Eyes::happy;
    pose.left = armAt(40 - 25 * u);
    pose.right = armAt(40 - 25 * u);
    pose.feature = 0.6;
    return pose;
  }
  if (isHeld(role)) {
    pose.left = armAt(145);
    pose.right = armAt(145);
    pose.head = {role.ordinal % 2 == 0 ? -1.0 : 1.0, 0};
    addSparkles(plan, pose, role.ordinal, 2);
    return pose;
  }
  hop(pose, role.ordinal % 2 == 0, 5);
  addSparkles(plan, pose, role.ordinal, 2);
  return pose;
}

// Loop frames alternate between an airborne frame, shifted right and up, and a squashed landing
// shifted left. The raised arm swaps sides each frame, so two frames read as bouncing from arm to
// arm.
Pose excitedPose(const BodyPlan& plan, const FrameRole& role) {
  Pose pose = cheerful();
  pose.eyes = Eyes::sparkling;
  pose.brows = Brows::raised;
  if (isIntro(role)) {
    pose.squash = 3;
    pose.left = armAt(50);
    pose.right = armAt(50);
    return pose;
  }
  if (isOutro(role)) {
    const double u = spanProgress(role, true);
    pose.eyes = Eyes::happy;
    pose.squash = 2 - 2 * u;
    pose.left = armAt(110 - 80 * u);
    pose.right = armAt(110 - 80 * u);
    pose.mouth = u > 0.5 ? Mouth::smile : Mouth::grin;
    pose.feature = 1 - 0.5 * u;
    return pose;
  }
  const bool up = role.ordinal % 2 == 0;
  pose.shift = {up ? 1.0 : -1.0, up ? -4.0 : 0.0};
  pose.airborne = up;
  pose.squash = up ? -1 : 2;
  pose.left = armAt(up ? 160 : 105);
  pose.right = armAt(up ? 105 : 160);
  pose.mouth = Mouth::shout;
  pose.mouthSize = 0.8;
  addSparkles(plan, pose, role.ordinal, 3);
  return pose;
}

// Intro frame 0 is the jump. The last intro frame settles at squash 1 with arms at 60, and any
// frame between them squashes harder at 2.5 with arms at 80. A one-frame intro takes only the jump
// branch.
Pose surprisedPose(const BodyPlan& plan, const FrameRole& role) {
  Pose pose = restingPose();
  pose.eyes = Eyes::wide;
  pose.brows = Brows::raised;
  pose.mouth = Mouth::open;
  pose.feature = 1;
  if (isIntro(role)) {
    if (role.ordinal == 0) {
      pose.shift = {0, -5};
      pose.airborne = true;
      pose.squash = -2;
      pose.left = armAt(125);
      pose.right = armAt(125);
      pose.mouthSize = 1.3;
      pose.extras.push_back(signBeside(plan, ExtraKind::exclaim, 1, 1.5));
    } else {
      pose.squash = role.ordinal == role.distinct - 1 ? 1 : 2.5;
      pose.left = armAt(role.ordinal == role.distinct - 1 ? 60 : 80);
      pose.right = pose.left;
      pose.extras.push_back(signBeside(plan, ExtraKind::exclaim, 1, 1.2));
    }
    return pose;
  }
  if (isOutro(role)) {
    pose.eyes = Eyes::half;
    pose.brows = Brows::none;
    pose.mouth = Mouth::pucker;
    pose.feature = 0.3;
    pose.left = armAt(25);
    pose.right = armAt(25);
    pose.extras.push_back(extraAt(ExtraKind::sweat, {3, -2}, 1, 0, Anchor::rightEye));
    return pose;
  }
  pose.left = armAt(45);
  pose.right = armAt(45);
  pose.extras.push_back(signBeside(plan, ExtraKind::exclaim, 1, 1.2));
  pose.extras.push_back(extraAt(ExtraKind::sweat, {plan.eyeRx + 2.5, -3}, 1, 0, Anchor::rightEye));
  return pose;
}

// The intro hops up on frame 0 and lands afterwards. The loop hops on odd ordinals, the opposite
// phase to happyPose's short frames.
Pose happySurprisedPose(const BodyPlan& plan, const FrameRole& role) {
  Pose pose = cheerful();
  pose.eyes = Eyes::wide;
  pose.brows = Brows::raised;
  if (isIntro(role)) {
    hop(pose, role.ordinal == 0, 5);
    pose.mouth = Mouth::shout;
    pose.extras.push_back(signBeside(plan, ExtraKind::exclaim, 1, 1.4));
    return pose;
  }
  if (isOutro(role)) {
    pose.eyes = Eyes::happy;
    pose.mouth = Mouth::smile;
    pose.squash = 1;
    pose.left = armAt(40);
    pose.right = armAt(40);
    return pose;
  }
  pose.eyes = Eyes::sparkling;
  hop(pose, role.ordinal % 2 == 1, 3);
  addSparkles(plan, pose, role.ordinal, 3);
  return pose;
}

Pose confusedPose(const BodyPlan& plan, const FrameRole& role) {
  Pose pose = restingPose();
  pose.brows = Brows::quizzical;
  pose.mouth = Mouth::wavy;
  pose.feature = -0.2;
  const Vec2 chin = mouthOf(plan) + Vec2{3, 4};
  if (isIntro(role)) {
    pose.look = {-0.8, -0.2};
    pose.head = {-1, 0};
    return pose;
  }
  if (isOutro(role)) {
    const double u = spanProgress(role, false);
    if (role.distinct == 1 || (u >= 0.2 && u < 0.7)) {
      pose.left = armAt(80);
      pose.right = armAt(80);
      pose.squash = -1;
      pose.eyes = role.ordinal % 2 == 0 ? Eyes::closed : Eyes::half;
      pose.head = {1, 0};
    } else if (u < 0.2) {
      pose.right = armAt(70);
      pose.extras.push_back(signBeside(plan, ExtraKind::question, 1, 1.0));
    } else if (u < 0.9) {
      pose.eyes = Eyes::happy;
      pose.mouth = Mouth::smile;
      pose.left = armAt(30);
      pose.right = armAt(30);
    } else {
      pose.mouth = Mouth::smile;
      pose.brows = Brows::none;
    }
    return pose;
  }
  const double side = role.ordinal % 2 == 0 ? -1 : 1;
  pose.head = {side * 1.5, 0};
  pose.look = {side * 0.7, -0.8};
  pose.right = handAt(chin + Vec2{side, role.ordinal % 2 == 0 ? 0.0 : 1.0});
  pose.left = armAt(8);
  pose.extras.push_back(
      signBeside(plan, ExtraKind::question, side, role.ordinal % 2 == 0 ? 1.2 : 1.5));
  return pose;
}

// The intro's u reaches 1 on its last frame. With three distinct frames, u is 1/3, 2/3 and 1: the
// first frame keeps open eyes and a neutral mouth because 0.333 is under 0.34, the second turns
// sad and frowns, and only the third, where u exceeds 0.8, gets a tear.
Pose sadPose(const BodyPlan& plan, const FrameRole& role) {
  Pose pose = restingPose();
  pose.brows = Brows::sad;
  pose.look = {0, 0.7};
  if (isIntro(role)) {
    const double u = static_cast<double>(role.ordinal + 1) / role.distinct;
    pose.feature = -u;
    pose.eyes = u < 0.5 ? Eyes::open : Eyes::sad;
    pose.mouth = u < 0.34 ? Mouth::neutral : Mouth::frown;
    pose.squash = 1.5 * u;
    pose.head = {0, 1.5 * u};
    pose.left = armAt(14 - 8 * u);
    pose.right = armAt(14 - 8 * u);
    if (u > 0.8) {
      pose.extras.push_back(extraAt(ExtraKind::tear, {-1, 5}, 1.1, 0, Anchor::leftEye));
    }
    return pose;
  }
  if (isOutro(role)) {
    const double u = spanProgress(role, false);
    pose.feature = -1 + u;
    if (u < 0.35) {
      // In the outro's first stage, the wiping hand moves to the left eye on even ordinals and to
      // the right eye on odd ones.
      const double side = role.ordinal % 2 == 0 ? -1 : 1;
      (side < 0 ? pose.left : pose.right) =
          handAt(eyeOf(plan, side) + Vec2{side * 2, plan.eyeRy + 1}, true);
      pose.eyes = Eyes::closed;
      pose.mouth = Mouth::frown;
    } else if (u < 0.6) {
      pose.eyes = Eyes::half;
      pose.mouth = Mouth::neutral;
    } else {
      pose.eyes = Eyes::open;
      pose.brows = u < 0.8 ? Brows::sad : Brows::none;
      pose.mouth = Mouth::smile;
      pose.look = {0, 0};
    }
    return pose;
  }
  const bool sob = role.ordinal % 2 == 1;
  pose.feature = -1;
  pose.eyes = Eyes::closed;
  pose.mouth = sob ? Mouth::wavy : Mouth::frown;
  pose.squash = sob ? 2.5 : 1.5;
  pose.head = {0, 1.5};
  pose.shift = {sob ? 0.5 : -0.5, 0};
  pose.left = armAt(4);
  pose.right = armAt(4);
  // Each eye gets two tears. A sob frame drops the left tears 4 lower, and a plain frame drops the
  // right ones, so the low side swaps every frame.
  for (double side : {-1.0, 1.0}) {
    const Anchor eye = side < 0 ? Anchor::leftEye : Anchor::rightEye;
    const double fall = (sob == (side < 0)) ? 4 : 0;
    pose.extras.push_back(extraAt(ExtraKind::tear, {side * 1.5, 4 + fall}, 1.2, 0, eye));
    pose.extras.push_back(extraAt(ExtraKind::tear, {side * 2, 11 + fall}, 1.0, 0, eye));
  }
  return pose;
}

// The intro ramps u like sadPose: the eyes turn angry past 0.3, teeth show from 0.5, the body
// stretches and the arms rise. Held intro frames cross the arms and add steam. The outro keeps the
// arms crossed only where spanProgress returns 0 and drops them on every later frame. The loop
// marks every frame with the anger sign, steams and crosses the arms on held frames, and stomps on
// short ones.
Pose angryPose(const BodyPlan& plan, const FrameRole& role) {
  Pose pose = restingPose();
  pose.eyes = Eyes::angry;
  pose.brows = Brows::angry;
  pose.mouth = Mouth::teeth;
  pose.feature = plan.feature == Feature::antennae ? 1 : -0.4;
  const Vec2 chest = chestOf(plan);
  // The mark sits on the skin: beside the eye under a cap, else high on the head.
  const Vec2 mark = plan.feature == Feature::cap
                        ? Vec2{plan.torso.rx - 3, plan.face.y - plan.eyeRy - 1}
                        : Vec2{plan.eyeSpacing + 7, plan.crown() + 3};
  if (isIntro(role)) {
    const double u = static_cast<double>(role.ordinal + 1) / role.distinct;
    pose.eyes = u < 0.3 ? Eyes::open : Eyes::angry;
    pose.mouth = u < 0.5 ? Mouth::frown : Mouth::teeth;
    pose.squash = -2 * u;
    pose.left = armAt(14 + 30 * u);
    pose.right = armAt(14 + 30 * u);
    if (isHeld(role)) {
      pose.left = handAt(chest + Vec2{4, 0});
      pose.right = handAt(chest + Vec2{-4, 1});
      pose.extras.push_back(extraAt(ExtraKind::steam, {-12, plan.crown() - 1}, 1.1));
    }
    if (u > 0.3) {
      pose.extras.push_back(extraAt(ExtraKind::anger, mark + Vec2{0, u * 2}, 1.2));
    }
    return pose;
  }
  if (isOutro(role)) {
    const double u = spanProgress(role, false);
    pose.eyes = Eyes::closed;
    pose.mouth = Mouth::frown;
    pose.head = {2 - u, 0};
    pose.left = handAt(chest + Vec2{4, 0});
    pose.right = handAt(chest + Vec2{-4, 1});
    if (u > 0) {
      pose.left = armAt(20);
      pose.right = armAt(20);
      pose.brows = Brows::none;
    }
    return pose;
  }
  pose.extras.push_back(extraAt(ExtraKind::anger, mark + Vec2{0, role.ordinal % 2 * 1.0}, 1.3));
  if (isHeld(role)) {
    pose.left = handAt(chest + Vec2{4, 0});
    pose.right = handAt(chest + Vec2{-4, 1});
    pose.squash = -1.5;
    pose.extras.push_back(extraAt(ExtraKind::steam, {-12, plan.crown() - 2}, 1.2));
    pose.extras.push_back(extraAt(ExtraKind::steam, {13, plan.crown() - 6}, 0.9));
    return pose;
  }
  // Short loop frames stomp with the left foot on even ordinals and the right on odd ones. The
  // body shifts toward the stomping side, and the arm on that side is raised higher.
  const bool leftStomp = role.ordinal % 2 == 0;
  pose.shift = {leftStomp ? -1.5 : 1.5, 0};
  pose.leftFoot = {0, leftStomp ? -4.0 : 0.0};
  pose.rightFoot = {0, leftStomp ? 0.0 : -4.0};
  pose.left = armAt(leftStomp ? 60 : 25);
  pose.right = armAt(leftStomp ? 25 : 60);
  pose.squash = 1;
  return pose;
}

Pose celebratoryPose(const BodyPlan& plan, const FrameRole& role) {
  Pose pose = cheerful();
  // Outro frames offset the step by 7, so their confetti never repeats the scatter of the loop
  // frame with the same ordinal.
  const int step = role.ordinal + (isOutro(role) ? 7 : 0);
  const double reach = plan.halfWidth();
  for (int i = 0; i < 12; ++i) {
    // Twelve pieces are scattered by modular strides: x falls in [-32, 30] and y in [crown() - 24,
    // crown() + 25]. For example, i = 1 at step 0 lands at x = 5 and y = crown() - 1, which the
    // face test skips when halfWidth() exceeds 4.
    const double x = -32 + ((i * 37 + step * 11) % 63);
    const double y = plan.crown() - 24 + ((i * 23 + step * 7) % 50);
    // None lands on the face.
    if (std::abs(x) < reach + 1 && y > plan.crown() - 2) {
      continue;
    }
    pose.extras.push_back(extraAt(ExtraKind::confetti, {x, y}, 1, i + step));
  }
  // The confetti above is added before this branch, so intro, outro and loop frames all carry it.
  if (isIntro(role)) {
    pose.squash = 2.5;
    pose.left = armAt(60);
    pose.right = armAt(60);
    return pose;
  }
  // The first half of the outro bows the head with closed eyes. The second half waves the right
  // arm, alternating between 150 and 125 by parity.
  if (isOutro(role)) {
    const double u = spanProgress(role, false);
    if (u < 0.5) {
      pose.head = {0, 2};
      pose.squash = 2;
      pose.eyes = Eyes::closed;
      pose.mouth = Mouth::smile;
      pose.left = armAt(35);
      pose.right = armAt(35);
    } else {
      pose.eyes = Eyes::happy;
      pose.mouth = Mouth::smile;
      pose.right = armAt(role.ordinal % 2 == 0 ? 150 : 125);
    }
    return pose;
  }
  if (isHeld(role)) {
    pose.left = armAt(150);
    pose.right = armAt(150);
    pose.eyes = Eyes::sparkling;
    pose.head = {role.ordinal % 2 == 0 ? -1.0 : 1.0, 0};
    return pose;
  }
  hop(pose, role.ordinal % 2 == 0, 6);
  return pose;
}

}  // namespace asset_generator
