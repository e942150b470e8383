/*
 * Builds the poses of the idle and sleepy clips. Each pose function starts from `restingPose` and
 * changes only the fields its moment needs, reading the frame's place from its `FrameRole`.
 * Looping clips (breathe, asleep, sleepy stand) switch on whether `ordinal` is odd or even.
 * One-pass clips (waking up, yawn, nodding) cut `clipProgress()` into phases and blend within each
 * phase. `sleepingSit` gives the shared dozing base, and `addRisingZs` adds the floating Z extras.
 */
#include "rest_poses.h"

#include <algorithm>

#include "pose_helpers.h"

namespace asset_generator {
namespace {

// Z's rising from the side of the head, each `phase` of the way up its path.
void addRisingZs(const BodyPlan& plan, Pose& pose, double phase, int count) {
  for (int i = 0; i < count; ++i) {
    // Spaces the Zs evenly along one path so they rise in turn. For phase 0.5 and count 3, p is
    // 0.5, 0.833 and 0.167, because 1.167 wraps to 0.167.
    const double p = std::fmod(phase + static_cast<double>(i) / count, 1.0);
    // Over the path, x goes from 15 to 24, y climbs 22 above the crown, and the third value grows
    // from 0.5 to 1.4.
    pose.extras.push_back(
        extraAt(ExtraKind::z, {15 + p * 9, plan.crown() - p * 22}, 0.5 + p * 0.9));
  }
}

// `nod` scales the head drop and the mouth droop. At 1 the pose is fully dozing, at 0 the head is
// upright, so waking up can lift the head smoothly.
Pose sleepingSit(const BodyPlan& plan, double nod) {
  Pose pose = restingPose();
  sitDown(plan, pose);
  pose.head = {1.5 * nod, 1.5 * nod};
  pose.feature = -0.6 * nod;
  pose.eyes = Eyes::closed;
  pose.left = armAt(6);
  pose.right = armAt(6);
  return pose;
}

}  // namespace

Pose restingPose() {
  return Pose{};
}

Pose breathePose(const BodyPlan&, const FrameRole& role) {
  Pose pose = restingPose();
  // Odd frames are the out-breath: the body squashes and the arms swing a little outward.
  if (role.ordinal % 2 == 1) {
    pose.squash = 1;
    pose.left = armAt(19);
    pose.right = armAt(19);
    pose.feature = -0.2;
  }
  return pose;
}

Pose blinkPose(const BodyPlan&, const FrameRole& role) {
  Pose pose = restingPose();
  // Blink timing: the first frame stays open, middle frames are closed and the last is half open.
  // With length 4 that gives open, closed, closed, half. With length 1 the only frame is half
  // open.
  if (role.position == role.length - 1) {
    pose.eyes = Eyes::half;
  } else if (role.position > 0) {
    pose.eyes = Eyes::closed;
  }
  return pose;
}

Pose asleepPose(const BodyPlan& plan, const FrameRole& role) {
  Pose pose = sleepingSit(plan, 1);
  const bool exhale = role.ordinal % 2 == 1;
  // Adds to the squash that `sitDown` already set, so the sitting body sinks further on each
  // out-breath.
  pose.squash += exhale ? 1.5 : 0;
  pose.mouth = exhale ? Mouth::neutral : Mouth::pucker;
  pose.mouthSize = 0.7;
  // The Zs follow `timePhase()`, not the frame number, so they drift on without a jump where the
  // loop wraps.
  addRisingZs(plan, pose, role.timePhase(), 3);
  return pose;
}

// Nodding, stretching with a yawn, rubbing the eyes, then awake; one pass through the clip.
Pose wakingUpPose(const BodyPlan& plan, const FrameRole& role) {
  const double u = role.clipProgress();
  const int step = role.clipOrdinal;
  if (u < 0.25) {
    // `nod` falls from 1 to 0 over the first quarter. At u = 0.1, nod is 0.6, which is not above
    // 0.6, so the eyes are already half open.
    const double nod = 1.0 - u / 0.25;
    Pose pose = sleepingSit(plan, nod);
    pose.eyes = nod > 0.6 ? Eyes::closed : Eyes::half;
    pose.look = {0, 0.6};
    // A single Z shows only while nod is above 0.9, that is for u below 0.025.
    if (nod > 0.9) {
      addRisingZs(plan, pose, 0.3, 1);
    }
    return pose;
  }
  if (u < 0.5) {
    // `s` runs 0 to 1 over the second quarter. The body rises from sitting as the arms lift from
    // 50 to 160 and the yawn opens.
    const double s = (u - 0.25) / 0.25;
    Pose pose = restingPose();
    sitDown(plan, pose, 1.0 - s);
    pose.squash -= 2 * s;
    pose.left = armAt(50 + 110 * s);
    pose.right = armAt(50 + 110 * s);
    pose.eyes = Eyes::squeezed;
    pose.mouth = Mouth::shout;
    pose.mouthSize = 0.5 + 0.6 * s;
    pose.feature = 0.4 * s;
    return pose;
  }
  if (u < 0.75) {
    Pose pose = restingPose();
    // Even steps rub the right eye with the right hand and squeeze the eyes. Odd steps switch to
    // the left side with eyes half open.
    const double side = step % 2 == 0 ? 1 : -1;
    const Arm rubbing = handAt(eyeOf(plan, side) + Vec2{side * 2, plan.eyeRy + 1.5}, true);
    (side > 0 ? pose.right : pose.left) = rubbing;
    pose.eyes = step % 2 == 0 ? Eyes::squeezed : Eyes::half;
    pose.head = {side * 0.8, 0.5};
    pose.mouth = Mouth::wavy;
    return pose;
  }
  // `a` runs 0 to 1 over the last quarter. The gaze jumps to the other side at a = 0.5, and the
  // sparkle appears once a passes 0.3.
  const double a = (u - 0.75) / 0.25;
  Pose pose = restingPose();
  pose.eyes = Eyes::open;
  pose.mouth = Mouth::smile;
  pose.feature = 0.3 + 0.6 * a;
  pose.left = armAt(20 + 40 * a);
  pose.right = armAt(20 + 40 * a);
  pose.look = {a > 0.5 ? 0.5 : -0.5, -0.3};
  if (a > 0.3) {
    pose.extras.push_back(signBeside(plan, ExtraKind::sparkle, 1, 1.0));
  }
  return pose;
}

// The mouth opens wide and closes again over the clip; the arms stretch at the top of it.
Pose yawnPose(const BodyPlan& plan, const FrameRole& role) {
  const double u = role.clipProgress();
  // A half sine that peaks at u = 0.39 and is back to 0 at u = 0.78. It stays 0 from then on, so
  // the clip's tail is a still closing pose.
  const double open = std::max(0.0, std::sin(3.14159265358979 * std::min(1.0, u / 0.78)));
  Pose pose = restingPose();
  pose.squash = -1.5 * open;
  pose.left = armAt(14 + 140 * open);
  pose.right = armAt(14 + 140 * open);
  // After the yawn the mouth corners droop to -0.4 instead of following `open`.
  pose.feature = u < 0.78 ? 0.8 * open : -0.4;
  if (open > 0.2) {
    pose.mouth = Mouth::shout;
    pose.mouthSize = 0.35 + 0.8 * open;
  } else {
    // While the mouth is nearly shut it shows open in the first half of the clip and neutral in
    // the second.
    pose.mouth = u < 0.5 ? Mouth::open : Mouth::neutral;
    pose.mouthSize = 0.6;
  }
  pose.eyes = open > 0.65 ? Eyes::squeezed : open > 0.25 ? Eyes::closed : Eyes::half;
  // The tear shows only near the peak, where open is above 0.9, for u between about 0.28 and 0.50.
  if (open > 0.9) {
    pose.extras.push_back(
        extraAt(ExtraKind::tear, {plan.eyeSpacing + plan.eyeRx + 1, 1}, 0.7, 0, Anchor::rightEye));
  }
  (void)plan;
  return pose;
}

Pose sleepyStandPose(const BodyPlan&, const FrameRole& role) {
  Pose pose = restingPose();
  pose.eyes = Eyes::half;
  pose.feature = -0.45;
  pose.left = armAt(8);
  pose.right = armAt(8);
  pose.head = {0, 1};
  // Odd frames drop and tilt the head further, so the sleepy stand bobs.
  if (role.ordinal % 2 == 1) {
    pose.squash = 1;
    pose.head = {0.8, 1.8};
    pose.feature = -0.6;
  }
  return pose;
}

// Fighting sleep: the head droops lower and lower, jerks up, then settles, half awake.
Pose noddingPose(const BodyPlan& plan, const FrameRole& role) {
  const double u = role.clipProgress();
  const int step = role.clipOrdinal;
  Pose pose = restingPose();
  pose.left = armAt(6);
  pose.right = armAt(6);
  if (u < 0.65) {
    // `droop` grows from 0 to 1 over u < 0.65. The head sinks from 1 to 4.5 and tilts, and the
    // eyes flutter shut on odd steps until droop passes 0.7.
    const double droop = u / 0.65;
    pose.head = {droop * 1.2, 1 + 3.5 * droop};
    pose.squash = 1 + 2 * droop;
    pose.feature = -0.3 - 0.6 * droop;
    pose.eyes = droop > 0.7 || step % 2 == 1 ? Eyes::closed : Eyes::half;
    if (droop > 0.85) {
      addRisingZs(plan, pose, 0.2, 1);
    }
    return pose;
  }
  // The jerk awake, for u from 0.65 to 0.8: eyes wide, head up, the body lifted 2 and marked
  // airborne, with an exclamation sign.
  if (u < 0.8) {
    pose.eyes = Eyes::wide;
    pose.brows = Brows::raised;
    pose.mouth = Mouth::open;
    pose.mouthSize = 0.7;
    pose.head = {0, -1};
    pose.feature = 1;
    pose.shift = {0, -2};
    pose.airborne = true;
    pose.extras.push_back(signBeside(plan, ExtraKind::exclaim, 1, 1.0));
    return pose;
  }
  // Settling: the eyes and head alternate each step between drowsy and open.
  pose.eyes = step % 2 == 0 ? Eyes::half : Eyes::open;
  pose.head = {0, step % 2 == 0 ? 1.0 : 0.0};
  pose.squash = 1;
  pose.feature = -0.3;
  pose.brows = Brows::sad;
  return pose;
}

}  // namespace asset_generator
