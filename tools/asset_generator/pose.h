#pragma once

#include <optional>
#include <vector>

#include "geometry.h"

namespace asset_generator {

enum class Eyes { open, half, closed, happy, wide, angry, sad, squeezed, sparkling };
enum class Brows { none, raised, angry, sad, quizzical };
enum class Mouth { neutral, smile, grin, open, shout, frown, wavy, teeth, pucker, munch };

// Things drawn beside the character: signs, effects and the props it holds.
enum class ExtraKind {
  z,
  note,
  sparkle,
  heart,
  tear,
  sweat,
  anger,
  question,
  exclaim,
  confetti,
  speedLine,
  bubble,
  pop,
  puff,
  steam,
  ocarina,
  ball,
  food,
  wand,
  pebble
};

// What an extra's position is measured from.
enum class Anchor { ground, body, mouth, leftHand, rightHand, leftEye, rightEye };

struct Extra {
  ExtraKind kind;
  Anchor anchor = Anchor::ground;
  Vec2 offset{};
  double size = 1;
  int variant =
      0;  // picks among looks of the same kind (food bitten once or twice, confetti colour)
};

// An arm: hanging at `angle` degrees out from straight down, or reaching for `hand`, a point of
// body space.
struct Arm {
  double angle = 14;
  std::optional<Vec2> hand;
  bool inFront = false;  // drawn over the face (a hand rubbing an eye)
};

// Everything a frame shows, in the body space of the character: x from the character's middle,
// y up from the ground as negative numbers. Left and right are the picture's.
struct Pose {
  Vec2 shift{};           // the whole character; y < 0 is up
  bool airborne = false;  // the feet leave the ground with the body
  double squash = 0;      // pixels lower (negative: taller); the width makes up for it
  double lean = 0;        // pixels the top moves to the right
  Vec2 head{};            // the head (or face) against the body
  Eyes eyes = Eyes::open;
  Vec2 look{};  // pupils, each coordinate from -1 to 1
  Brows brows = Brows::none;
  Mouth mouth = Mouth::neutral;
  double mouthSize = 1;
  Vec2 mouthShift{};
  bool blush = false;
  bool cheeksFull = false;
  double feature = 0;  // the signature feature: -1 droops, 0 rests, 1 perks up
  Arm left;
  Arm right;
  Vec2 leftFoot{};
  Vec2 rightFoot{};
  std::vector<Extra> extras;
  bool mirrored = false;
  bool showCharacter = true;
};

}  // namespace asset_generator
