#include "locomotion_poses.h"

#include <algorithm>
#include <cmath>

#include "pose_helpers.h"
#include "rest_poses.h"

namespace asset_generator {
namespace {

// The eyes close over the same stretch of every blinking cycle.
bool blinksAt(double phase) {
  return phase >= 0.5 && phase < 0.8;
}

// Feet take turns to lift and swing along the way; the body rises while a foot is up.
void stride(Pose& pose, double phase, double length, double lift) {
  const double s = wave(phase);
  const double c = cosWave(phase);
  pose.leftFoot = {length * c * 0.5, -lift * std::max(0.0, s)};
  pose.rightFoot = {-length * c * 0.5, -lift * std::max(0.0, -s)};
  pose.shift.y = std::abs(s) > 0.5 ? -1 : 0;
}

}  // namespace

// The cycle runs on the clock of the span, so a blink frame that stands in for part of a step
// keeps the legs where the step has them.
Pose walkPose(const BodyPlan&, const FrameRole& role, bool blinking, bool mirrored) {
  const double phase = role.timePhase();
  Pose pose = restingPose();
  stride(pose, phase, 6, 4);
  pose.lean = 2.5;
  pose.head = {1.5, 0};
  pose.look = {0.8, 0};
  pose.mouth = Mouth::smile;
  pose.left = armAt(20 + 14 * wave(phase));
  pose.right = armAt(20 - 14 * wave(phase));
  pose.feature = 0.2 * cosWave(2 * phase);
  if (blinking && blinksAt(phase)) {
    pose.eyes = Eyes::closed;
  }
  pose.mirrored = mirrored;
  return pose;
}

// The run keeps an even beat by position: its holds alternate between two and three ticks.
Pose runPose(const BodyPlan& plan, const FrameRole& role, bool blinking) {
  const double phase = role.positionPhase();
  Pose pose = restingPose();
  stride(pose, phase, 7, 5);
  pose.shift.y *= 2;
  pose.lean = 5;
  pose.head = {2, 0};
  pose.look = {1, 0};
  pose.brows = Brows::angry;
  pose.mouth = Mouth::open;
  pose.mouthSize = 0.8;
  pose.feature = -0.5;
  pose.left = armAt(45 + 40 * wave(phase));
  pose.right = armAt(45 - 40 * wave(phase));
  if (blinking && blinksAt(phase)) {
    pose.eyes = Eyes::closed;
  }
  const double wobble = role.position % 2 == 0 ? 0 : 2;
  for (const double height : {0.35, 0.55, 0.75}) {
    pose.extras.push_back(extraAt(ExtraKind::speedLine,
                                  {-plan.torso.rx - 3 - wobble, plan.crown() * height + wobble},
                                  1 - std::abs(height - 0.55)));
  }
  return pose;
}

}  // namespace asset_generator
