#pragma once

#include <string>
#include <vector>

#include "clip_kind.h"
#include "geometry.h"
#include "material.h"

namespace asset_generator {

struct Ellipse {
  Vec2 centre;
  double rx = 0;
  double ry = 0;
};

// The signature feature each character is known by.
enum class Feature { antennae, ears, cap };

// A character's build, in body space (x from the middle, y up from the ground as negative
// numbers). Pairs of limbs are given for the right side and mirrored for the left.
struct BodyPlan {
  std::string name;

  Ellipse torso;
  bool hasHem = false;  // a second, wider ellipse low on the torso: a tunic's skirt, a stem's foot
  Ellipse hem;
  Material torsoMaterial = Material::body;  // accent when the torso is clothed
  double beltY = 0;                         // 0: no belt
  bool hasBelly = false;
  Ellipse belly;
  bool hasHead = false;  // else the face sits on the torso
  Ellipse head;

  Vec2 face;              // the point between the eyes
  double eyeSpacing = 0;  // from the middle to each eye
  double eyeRx = 0;
  double eyeRy = 0;
  double mouthDrop = 0;  // from the eyes down to the mouth
  double mouthScale = 1;
  double cheekDrop = 0;
  bool fang = false;
  bool nose = false;

  Vec2 shoulder;
  double armLength = 0;
  double armRaiseLimit = 180;  // how high an arm goes, so raised hands stay clear of a big head
  double armRadius = 0;
  double handRadius = 0;

  Vec2 hip;
  Vec2 foot;             // where the foot rests
  double legRadius = 0;  // 0: the feet sit right under the body
  double footRx = 0;
  double footRy = 0;

  Feature feature = Feature::antennae;
  Vec2 featureBase;  // where an antenna or ear starts; a cap's middle
  double featureLength = 0;
  double featureSize = 0;         // the antenna's bulb, the ear's width, the cap's height
  bool tuft = false;              // a few hairs on top of the head
  std::vector<Ellipse> capSpots;  // in cap coordinates: from the cap's middle

  ClipKind idle1 = ClipKind::dance;
  ClipKind idle2 = ClipKind::bubbles;

  // The top of the head (a cap included), where signs above the character start.
  double crown() const;
  // Half the width of the torso, head and cap, without ears or arms.
  double halfWidth() const;
};

BodyPlan rimolaBody();
BodyPlan oblinBody();
BodyPlan fustoBody();

}  // namespace asset_generator
