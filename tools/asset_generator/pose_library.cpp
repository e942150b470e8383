/*
 * Picks the pose for each frame. poseFor hands the frame's clip, together with the plan's idle1
 * and idle2, to clipKindOf. poseOfKind then sends each ClipKind to its pose function in the
 * emotion, rest, locomotion, eating and idle-piece files. Frames without a role, and kinds that
 * the switch does not list, get the resting pose, so every frame still yields a drawable pose.
 */
#include "pose_library.h"

#include "eating_poses.h"
#include "emotion_poses.h"
#include "idle_piece_poses.h"
#include "locomotion_poses.h"
#include "rest_poses.h"

namespace asset_generator {
namespace {

Pose poseOfKind(const BodyPlan& plan, ClipKind kind, const FrameRole& role) {
  switch (kind) {
    case ClipKind::breathe:
      return breathePose(plan, role);
    case ClipKind::blink:
      return blinkPose(plan, role);
    case ClipKind::happy:
      return happyPose(plan, role);
    case ClipKind::excited:
      return excitedPose(plan, role);
    case ClipKind::surprised:
      return surprisedPose(plan, role);
    case ClipKind::happySurprised:
      return happySurprisedPose(plan, role);
    case ClipKind::confused:
      return confusedPose(plan, role);
    case ClipKind::sad:
      return sadPose(plan, role);
    case ClipKind::angry:
      return angryPose(plan, role);
    case ClipKind::celebratory:
      return celebratoryPose(plan, role);
    case ClipKind::walk:
      // The three walks share walkPose and differ only in the blinking and mirrored flags.
      // walkLeft is the rightward walk mirrored.
      return walkPose(plan, role, false, false);
    case ClipKind::walkBlink:
      return walkPose(plan, role, true, false);
    case ClipKind::walkLeft:
      return walkPose(plan, role, false, true);
    case ClipKind::run:
      // run and runBlink differ only in whether the eyes may close during the cycle.
      return runPose(plan, role, false);
    case ClipKind::runBlink:
      return runPose(plan, role, true);
    case ClipKind::asleep:
      return asleepPose(plan, role);
    case ClipKind::wakingUp:
      return wakingUpPose(plan, role);
    case ClipKind::yawn:
      return yawnPose(plan, role);
    case ClipKind::sleepyStand:
      return sleepyStandPose(plan, role);
    case ClipKind::nodding:
      return noddingPose(plan, role);
    case ClipKind::eatingIdle:
      return eatingIdlePose(plan, role);
    case ClipKind::eatingSurprised:
      return eatingSurprisedPose(plan, role);
    case ClipKind::eatingBite:
      return eatingBitePose(plan, role);
    case ClipKind::eatingFood:
      return eatingFoodPose(plan, role);
    case ClipKind::chewing:
      return chewingPose(plan, role);
    case ClipKind::dance:
      return dancePose(plan, role);
    case ClipKind::bubbles:
      return bubblesPose(plan, role);
    case ClipKind::juggling:
      return jugglingPose(plan, role);
    case ClipKind::earFlap:
      return earFlapPose(plan, role);
    case ClipKind::ocarina:
      return ocarinaPose(plan, role);
    case ClipKind::hackysack:
      return hackysackPose(plan, role);
  }
  // Reached only for a ClipKind value outside the listed cases.
  return restingPose();
}

}  // namespace

Pose poseFor(const BodyPlan& plan, const std::optional<FrameRole>& role) {
  // A frame with no role is still painted by the caller, and it shows the character at rest.
  if (!role) {
    return restingPose();
  }
  return poseOfKind(plan, clipKindOf(role->clip, plan.idle1, plan.idle2), *role);
}

}  // namespace asset_generator
