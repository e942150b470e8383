#pragma once

#include <algorithm>
#include <cmath>

#include "body_plan.h"
#include "frame_roles.h"
#include "pose.h"

namespace asset_generator {

constexpr double kTau = 6.283185307179586;

inline double wave(double phase) {
  return std::sin(kTau * phase);
}
inline double cosWave(double phase) {
  return std::cos(kTau * phase);
}

inline bool isIntro(const FrameRole& role) {
  return role.segment == app::Segment::intro;
}
inline bool isOutro(const FrameRole& role) {
  return role.segment == app::Segment::outro;
}

// How far a frame lies through its span, counting distinct frames: 0 for the first, up to 1 for
// the last when `inclusive`, else up to (not including) 1.
inline double spanProgress(const FrameRole& role, bool inclusive) {
  if (inclusive) {
    return role.distinct <= 1 ? 1.0 : static_cast<double>(role.ordinal) / (role.distinct - 1);
  }
  return static_cast<double>(role.ordinal) / role.distinct;
}

inline Arm armAt(double angle) {
  return Arm{angle, std::nullopt, false};
}
inline Arm handAt(Vec2 point, bool inFront = false) {
  return Arm{0, point, inFront};
}

// Points of body space the poses reach for.
inline Vec2 mouthOf(const BodyPlan& plan) {
  return plan.face + Vec2{0, plan.mouthDrop};
}
inline Vec2 eyeOf(const BodyPlan& plan, double side) {
  return plan.face + Vec2{side * plan.eyeSpacing, 0};
}
inline Vec2 chestOf(const BodyPlan& plan) {
  return {0, plan.shoulder.y + 5};
}

inline Extra extraAt(ExtraKind kind, Vec2 offset, double size = 1, int variant = 0,
                     Anchor anchor = Anchor::ground) {
  return Extra{kind, anchor, offset, size, variant};
}

// A sign floating by the head, on the right (`side` 1) or the left (-1), clear of the body and
// of antennae or ears.
inline Extra signBeside(const BodyPlan& plan, ExtraKind kind, double side, double size = 1.3) {
  const double reach = plan.halfWidth();
  return extraAt(kind, {side * (reach + 2), plan.crown() - 6}, size);
}

// How far the body sinks when the character sits down: legs fold under a body on legs.
inline double sitDrop(const BodyPlan& plan) {
  if (plan.legRadius <= 0) {
    return 0;
  }
  const double bottom = std::max(plan.torso.centre.y + plan.torso.ry,
                                 plan.hasHem ? plan.hem.centre.y + plan.hem.ry : -1000.0);
  return std::max(0.0, -bottom - 2.5);
}

// A sitting pose: the body sunk onto the ground, the feet out in front.
inline void sitDown(const BodyPlan& plan, Pose& pose, double depth = 1) {
  pose.shift.y += sitDrop(plan) * depth;
  pose.squash += 2.5 * depth;
  pose.leftFoot = pose.leftFoot + Vec2{-2 * depth, 0};
  pose.rightFoot = pose.rightFoot + Vec2{2 * depth, 0};
}

}  // namespace asset_generator
