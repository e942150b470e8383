#include <algorithm>

#include "body_plan.h"

namespace asset_generator {

double BodyPlan::crown() const {
  const double torsoTop = torso.centre.y - torso.ry;
  const double headTop = hasHead ? head.centre.y - head.ry : torsoTop;
  const double capTop = feature == Feature::cap ? featureBase.y - featureSize : headTop;
  return std::min({torsoTop, headTop, capTop});
}

double BodyPlan::halfWidth() const {
  const double headWidth = hasHead ? head.rx : 0.0;
  const double capWidth = feature == Feature::cap ? featureLength : 0.0;
  return std::max({torso.rx, headWidth, capWidth});
}

// A round, soft creature that is all body, with two antennae ending in glowing bulbs.
BodyPlan rimolaBody() {
  BodyPlan plan;
  plan.name = "Rimola";
  plan.torso = {{0, -26}, 21.5, 24};
  plan.hasBelly = true;
  plan.belly = {{0, -18}, 14, 13};
  plan.face = {0, -33};
  plan.eyeSpacing = 8;
  plan.eyeRx = 3.8;
  plan.eyeRy = 4.8;
  plan.mouthDrop = 8;
  plan.cheekDrop = 4.5;
  plan.shoulder = {16, -23};
  plan.armLength = 9.5;
  plan.armRadius = 2.6;
  plan.handRadius = 3;
  plan.hip = {8.5, -4};
  plan.foot = {9, -3};
  plan.footRx = 6.2;
  plan.footRy = 3;
  plan.feature = Feature::antennae;
  plan.featureBase = {6.5, -47};
  plan.featureLength = 18;
  plan.featureSize = 3.6;
  plan.idle1 = ClipKind::dance;
  plan.idle2 = ClipKind::bubbles;
  return plan;
}

// A small goblin with a big head, long pointed ears, a nose and one tooth, in a tunic.
BodyPlan oblinBody() {
  BodyPlan plan;
  plan.name = "Oblin";
  plan.torso = {{0, -26}, 9, 9.5};
  plan.hasHem = true;
  plan.hem = {{0, -17}, 12, 8};
  plan.torsoMaterial = Material::accent;
  plan.beltY = -19.5;
  plan.hasHead = true;
  plan.head = {{0, -48.5}, 16.5, 13.5};
  plan.face = {0, -49};
  plan.eyeSpacing = 7;
  plan.eyeRx = 4.4;
  plan.eyeRy = 5;
  plan.mouthDrop = 9.5;
  plan.mouthScale = 1.35;
  plan.cheekDrop = 5.5;
  plan.fang = true;
  plan.nose = true;
  plan.shoulder = {8.5, -30};
  plan.armLength = 12.5;
  plan.armRaiseLimit = 128;
  plan.armRadius = 1.9;
  plan.handRadius = 2.7;
  plan.hip = {4.5, -12};
  plan.foot = {6.5, -2.6};
  plan.legRadius = 1.9;
  plan.footRx = 5;
  plan.footRy = 2.6;
  plan.feature = Feature::ears;
  plan.featureBase = {11.5, -50.5};
  plan.featureLength = 13;
  plan.featureSize = 12;
  plan.tuft = true;
  plan.idle1 = ClipKind::juggling;
  plan.idle2 = ClipKind::earFlap;
  return plan;
}

// A mushroom: a wide red cap with pale spots over a stout stem that holds the face.
BodyPlan fustoBody() {
  BodyPlan plan;
  plan.name = "Fusto";
  plan.torso = {{0, -27}, 12.5, 20};
  plan.hasHem = true;
  plan.hem = {{0, -12}, 14, 9};
  plan.face = {0, -35};
  plan.eyeSpacing = 6;
  plan.eyeRx = 3.5;
  plan.eyeRy = 4.5;
  plan.mouthDrop = 8;
  plan.cheekDrop = 4.5;
  plan.shoulder = {11.5, -27};
  plan.armLength = 9;
  plan.armRadius = 2;
  plan.handRadius = 2.7;
  plan.hip = {5.5, -6};
  plan.foot = {7, -3};
  plan.legRadius = 2.6;
  plan.footRx = 5.6;
  plan.footRy = 3;
  plan.feature = Feature::cap;
  plan.featureBase = {0, -46};
  plan.featureLength = 24;  // the cap's half width
  plan.featureSize = 23;    // the cap's height above its rim
  plan.capSpots = {{{-13, -9}, 4, 3.5}, {{1, -17}, 4.5, 3.2}, {{13, -8}, 3.6, 3.2},
                   {{-4, -5}, 2.4, 2},  {{19, -3}, 2.2, 1.8}, {{-20, -3}, 2, 1.8}};
  plan.idle1 = ClipKind::ocarina;
  plan.idle2 = ClipKind::hackysack;
  return plan;
}

}  // namespace asset_generator
