/*
 * Builds the pose for one frame of each idle piece from that frame's role. Each function starts
 * from restingPose. Intro and outro frames pick fixed beats by role.ordinal, while loop frames
 * take their motion from spanProgress through wave and cosWave, or from ordinal parity. Props and
 * effects go into pose.extras, and their anchor decides whether the offset is measured from a
 * hand, the mouth or the body. addNotes is shared by the dance and ocarina pieces.
 */
#include "idle_piece_poses.h"

#include <cmath>

#include "pose_helpers.h"
#include "rest_poses.h"

namespace asset_generator {
namespace {

// Notes drifting from `from` along `travel`, swaying as they go; `step` moves them on.
void addNotes(Pose& pose, Vec2 from, Vec2 travel, int step, int count) {
  for (int i = 0; i < count; ++i) {
    // Gives each note a progress p: notes are spaced 1/count apart and shift 0.22 per step,
    // wrapped into [0, 1). With step 1 and count 2, p is 0.22 and 0.72. The scale alternates
    // between 0.8 and 1.0, and the last argument alternates, by the parity of i + step.
    const double p = std::fmod(0.22 * step + static_cast<double>(i) / count, 1.0);
    pose.extras.push_back(extraAt(ExtraKind::note,
                                  from + travel * p + Vec2{2.5 * std::sin(p * 9), 0},
                                  0.8 + 0.2 * ((i + step) % 2), (i + step) % 2));
  }
}

}  // namespace

Pose dancePose(const BodyPlan& plan, const FrameRole& role) {
  Pose pose = restingPose();
  pose.mouth = Mouth::smile;
  // Notes start 7 pixels inside torso.rx and 2 pixels above the crown, then drift 7 to +x and 20
  // upwards.
  const Vec2 noteSource{plan.torso.rx - 7, plan.crown() - 2};
  const Vec2 noteTravel{7, -20};
  if (isIntro(role)) {
    // Ordinals 0 to 2 are separate beats; every ordinal from 3 up shares the default pose.
    switch (role.ordinal) {
      case 0:
        pose.look = {-1, 0};
        pose.head = {-1, 0};
        break;
      case 1:
        pose.look = {1, 0};
        pose.head = {1, 0};
        break;
      case 2:
        pose.eyes = Eyes::happy;
        pose.head = {0, 1};
        addNotes(pose, noteSource, noteTravel, 0, 1);
        break;
      default:
        pose.eyes = Eyes::happy;
        pose.squash = 1.5;
        pose.left = armAt(45);
        pose.right = armAt(45);
        addNotes(pose, noteSource, noteTravel, 1, 1);
        break;
    }
    return pose;
  }
  if (isOutro(role)) {
    // Only the first outro frame squashes and closes the eyes; every later outro frame shares the
    // blushing pose.
    if (role.ordinal == 0) {
      pose.head = {0, 2};
      pose.squash = 2.5;
      pose.eyes = Eyes::closed;
      pose.left = armAt(40);
      pose.right = armAt(40);
      pose.extras.push_back(signBeside(plan, ExtraKind::sparkle, 1, 1.0));
    } else {
      pose.eyes = Eyes::happy;
      pose.blush = true;
    }
    return pose;
  }
  // In the loop, s drives the shift and the lean, and it moves the two arms in opposite senses (95
  // + 50s and 95 - 50s).
  const double phase = spanProgress(role, false);
  const double s = wave(phase);
  pose.eyes = Eyes::happy;
  pose.mouth = role.ordinal % 2 == 0 ? Mouth::grin : Mouth::smile;
  pose.blush = true;
  pose.shift = {2.5 * s, 0};
  pose.lean = 2.5 * s;
  pose.left = armAt(95 + 50 * s);
  pose.right = armAt(95 - 50 * s);
  // Each foot lifts 3 pixels only once s passes +0.3 or -0.3, so both feet stay down while s is
  // between them.
  pose.leftFoot = {0, s > 0.3 ? -3.0 : 0.0};
  pose.rightFoot = {0, s < -0.3 ? -3.0 : 0.0};
  pose.feature = 0.6 + 0.4 * cosWave(phase);
  addNotes(pose, noteSource, noteTravel, role.ordinal, 2);
  return pose;
}

// A wand in the right hand; bubbles leave its ring and float up to the right.
Pose bubblesPose(const BodyPlan& plan, const FrameRole& role) {
  Pose pose = restingPose();
  // The hand sits 9 pixels to +x and 8 below the mouth.
  const Vec2 wandHand = mouthOf(plan) + Vec2{9, 8};
  const Vec2 ring{-2, -7};  // from the hand to the ring, as the wand draws it
  // Every wand-up beat draws the wand with variant 1; the beats with the arm lowered use variant
  // 0.
  const auto holdWandUp = [&] {
    pose.right = handAt(wandHand);
    pose.extras.push_back(extraAt(ExtraKind::wand, {0, 0}, 1, 1, Anchor::rightHand));
  };
  // Bubble i sits i + drift steps from the ring, each step 5 pixels to +x and 6 up. With drift
  // 0.6, the first bubble is at ring + (8, -6.6). The size cycles through 1.1, 1.4 and 1.7.
  const auto bubbleTrail = [&](int count, double drift) {
    for (int i = 0; i < count; ++i) {
      const double along = i + drift;
      pose.extras.push_back(extraAt(ExtraKind::bubble, ring + Vec2{5 + along * 5, -3 - along * 6},
                                    1.1 + 0.3 * ((i + static_cast<int>(drift * 2)) % 3), 0,
                                    Anchor::rightHand));
    }
  };
  // Intro ordinals 0 to 4 are separate beats, and any later ordinal shares the default.
  if (isIntro(role)) {
    switch (role.ordinal) {
      case 0:
        pose.right = armAt(70);
        pose.look = {1, 0};
        pose.extras.push_back(extraAt(ExtraKind::wand, {0, 0}, 1, 0, Anchor::rightHand));
        return pose;
      case 1:
        holdWandUp();
        pose.look = {0.6, -0.3};
        return pose;
      case 2:
        holdWandUp();
        pose.cheeksFull = true;
        pose.eyes = Eyes::closed;
        pose.squash = -1.5;
        return pose;
      case 3:
        holdWandUp();
        pose.mouth = Mouth::pucker;
        pose.extras.push_back(
            extraAt(ExtraKind::bubble, ring + Vec2{1.5, -1.5}, 1.3, 0, Anchor::rightHand));
        return pose;
      case 4:
        holdWandUp();
        pose.mouth = Mouth::pucker;
        pose.look = {0.8, -0.8};
        bubbleTrail(1, 0.6);
        return pose;
      default:
        holdWandUp();
        pose.eyes = Eyes::sparkling;
        pose.mouth = Mouth::smile;
        pose.look = {0.8, -1};
        bubbleTrail(1, 1.6);
        return pose;
    }
  }
  if (isOutro(role)) {
    switch (role.ordinal) {
      case 0:
        holdWandUp();
        pose.eyes = Eyes::wide;
        pose.mouth = Mouth::open;
        pose.look = {0.8, -1};
        pose.extras.push_back(
            extraAt(ExtraKind::pop, ring + Vec2{12, -18}, 1.3, 0, Anchor::rightHand));
        return pose;
      case 1:
        holdWandUp();
        pose.eyes = Eyes::happy;
        pose.mouth = Mouth::grin;
        pose.blush = true;
        return pose;
      default:
        pose.right = armAt(30);
        pose.mouth = Mouth::smile;
        pose.extras.push_back(extraAt(ExtraKind::wand, {0, 0}, 1, 0, Anchor::rightHand));
        return pose;
    }
  }
  holdWandUp();
  // A loop frame held 12 ticks or more counts as watching the bubbles. Shorter frames blow, with 2
  // or 3 bubbles by ordinal parity and a drift that grows with the ordinal.
  const bool watching = role.hold >= 12;
  if (watching) {
    pose.eyes = role.ordinal == 0 ? Eyes::sparkling : Eyes::happy;
    pose.mouth = Mouth::smile;
    pose.look = {0.8, -1};
    pose.feature = 0.8;
    bubbleTrail(3, role.ordinal == 0 ? 0.5 : 1.2);
  } else {
    pose.mouth = Mouth::pucker;
    pose.look = {0.6, -0.4};
    bubbleTrail(2 + role.ordinal % 2, 0.3 * role.ordinal);
  }
  return pose;
}

// Three pebbles go round from hand to hand, up over the head and across low.
Pose jugglingPose(const BodyPlan&, const FrameRole& role) {
  Pose pose = restingPose();
  // These positions, and every pebble, are measured from the body anchor.
  const Vec2 leftHand{-11, -26};
  const Vec2 rightHand{11, -26};
  pose.mouth = Mouth::smile;
  pose.look = {0, -0.9};
  const auto handsAt = [&](double leftLift, double rightLift) {
    pose.left = handAt(leftHand + Vec2{0, -leftLift});
    pose.right = handAt(rightHand + Vec2{0, -rightLift});
  };
  const auto pebbleAt = [&](Vec2 at, int colour) {
    pose.extras.push_back(extraAt(ExtraKind::pebble, at, 1.25, colour, Anchor::body));
  };
  if (isIntro(role)) {
    handsAt(0, 0);
    pose.look = {0, 0.6};
    pebbleAt(leftHand + Vec2{0, -3}, 0);
    pebbleAt(rightHand + Vec2{0, -3}, 1);
    pebbleAt(rightHand + Vec2{-3, -6}, 2);
    if (role.ordinal > 0) {
      pose.look = {0, -0.6};
      pose.eyes = Eyes::sparkling;
    }
    return pose;
  }
  if (isOutro(role)) {
    handsAt(2, 2);
    // Outro ordinal 1 is the happy bob, ordinals 0 and 1 still hold the pebbles, and from ordinal
    // 2 the arms drop and no pebbles are drawn.
    pose.eyes = role.ordinal == 1 ? Eyes::happy : Eyes::open;
    pose.head = {0, role.ordinal == 1 ? 2.0 : 0.0};
    pose.squash = role.ordinal == 1 ? 2 : 0;
    if (role.ordinal < 2) {
      pebbleAt(leftHand + Vec2{0, -5}, 0);
      pebbleAt(rightHand + Vec2{0, -5}, 1);
      pebbleAt(leftHand + Vec2{2, -8}, 2);
    } else {
      pose.left = armAt(14);
      pose.right = armAt(14);
      pose.look = {0, 0};
    }
    return pose;
  }
  const double phase = spanProgress(role, false);
  // The hands take turns by ordinal parity, and the throwing hand is raised 5 pixels.
  const bool leftThrows = role.ordinal % 2 == 0;
  handsAt(leftThrows ? 5 : 0, leftThrows ? 0 : 5);
  for (int i = 0; i < 3; ++i) {
    // The pebbles are a third of a cycle apart. For the first three quarters, a pebble arcs from x
    // = -15 to x = +15, peaking at p = 0.375 at (0, -73). In the last quarter it runs straight
    // back from +15 to -15 at y = -29.
    const double p = std::fmod(phase + i / 3.0, 1.0);
    Vec2 at;
    if (p < 0.75) {
      const double angle = 3.14159265358979 * (p / 0.75);
      at = {-15 * std::cos(angle), -29 - 44 * std::sin(angle)};
    } else {
      at = {lerp(15.0, -15.0, (p - 0.75) / 0.25), -29};
    }
    pebbleAt(at, i);
  }
  pose.feature = 0.5;
  return pose;
}

// Oblin flaps its ears like wings and hovers off the ground.
Pose earFlapPose(const BodyPlan&, const FrameRole& role) {
  Pose pose = restingPose();
  pose.mouth = Mouth::grin;
  // Raises the body by height and counts as airborne only when height is positive. The puff sits
  // on the side opposite the ears' sign, at -6 when ears are up, and only while airborne.
  const auto hover = [&](double height, double ears) {
    pose.shift = {0, -height};
    pose.airborne = height > 0;
    pose.feature = ears;
    pose.left = armAt(60);
    pose.right = armAt(60);
    pose.leftFoot = {0.5, 1};
    pose.rightFoot = {-0.5, 1};
    if (height > 0) {
      pose.extras.push_back(extraAt(ExtraKind::puff, {ears > 0 ? -6.0 : 6.0, -3}, 1.3));
    }
  };
  if (isIntro(role)) {
    switch (role.ordinal) {
      case 0:
        pose.squash = 2;
        pose.feature = -0.5;
        pose.eyes = Eyes::closed;
        pose.mouth = Mouth::neutral;
        break;
      case 1:
        pose.squash = 3.5;
        pose.feature = -0.9;
        pose.eyes = Eyes::squeezed;
        pose.mouth = Mouth::neutral;
        break;
      case 2:
        pose.feature = 1.3;
        pose.eyes = Eyes::open;
        pose.left = armAt(40);
        pose.right = armAt(40);
        break;
      case 3:
        hover(2, -0.7);
        break;
      case 4:
        hover(6, 1.5);
        pose.eyes = Eyes::sparkling;
        break;
      default:
        hover(8, -0.8);
        break;
    }
    return pose;
  }
  if (isOutro(role)) {
    if (role.ordinal == 0) {
      hover(4, 0.5);
    } else {
      pose.squash = 2;
      pose.feature = -0.3;
      pose.mouth = Mouth::smile;
      pose.left = armAt(45);
      pose.right = armAt(45);
    }
    return pose;
  }
  // The loop alternates by ordinal parity between ears up (1.6, height 10) and ears down (-0.9,
  // height 9).
  const bool up = role.ordinal % 2 == 0;
  hover(up ? 10 : 9, up ? 1.6 : -0.9);
  pose.eyes = Eyes::happy;
  return pose;
}

// The ocarina sits at the mouth, held by both hands; notes rise to the right.
Pose ocarinaPose(const BodyPlan& plan, const FrameRole& role) {
  Pose pose = restingPose();
  const Vec2 mouth = mouthOf(plan);
  // The ocarina slides from 4 pixels below the chest at lift 0 to half a pixel below the mouth at
  // lift 1. The hands sit 2.5 below it, 7 pixels apart. The extra's offset is taken from the mouth
  // anchor, hence at - mouth.
  const auto play = [&](double lift) {
    const Vec2 at = lerp(chestOf(plan) + Vec2{0, 4}, mouth + Vec2{0, 0.5}, lift);
    pose.left = handAt(at + Vec2{1, 2.5});
    pose.right = handAt(at + Vec2{8, 2.5});
    pose.extras.push_back(extraAt(ExtraKind::ocarina, at - mouth, 1, 0, Anchor::mouth));
  };
  const Vec2 noteSource = mouth + Vec2{10, -2};
  const Vec2 noteTravel{14, -24};
  if (isIntro(role)) {
    const int step = role.ordinal;
    if (step == 0) {
      pose.right = armAt(75);
      pose.look = {1, 0.3};
      pose.extras.push_back(extraAt(ExtraKind::ocarina, {-2, -1}, 0.8, 0, Anchor::rightHand));
      return pose;
    }
    // Step 1 plays at lift 0, step 2 at lift 0.5, and step 3 onwards at full lift.
    play(step == 1 ? 0 : step == 2 ? 0.5 : 1);
    pose.mouth = step >= 3 ? Mouth::pucker : Mouth::smile;
    if (step == 3) {
      pose.look = {0.6, 0.6};
    } else if (step == 4) {
      pose.cheeksFull = true;
      pose.eyes = Eyes::closed;
      pose.squash = -1.5;
    } else if (step >= 5) {
      pose.eyes = Eyes::closed;
      pose.head = {step % 2 == 0 ? 0.8 : -0.8, 0};
      // From step 7 on, two notes rise instead of one, and the head sways by step parity.
      addNotes(pose, noteSource, noteTravel, step, step >= 7 ? 2 : 1);
    }
    return pose;
  }
  if (isOutro(role)) {
    if (role.ordinal == 0) {
      play(0.3);
      pose.eyes = Eyes::half;
    } else if (role.ordinal == 1) {
      play(0);
      pose.eyes = Eyes::happy;
      pose.mouth = Mouth::smile;
      pose.blush = true;
      pose.extras.push_back(signBeside(plan, ExtraKind::sparkle, 1, 1.0));
    } else {
      pose.right = armAt(40);
      pose.mouth = Mouth::smile;
      pose.extras.push_back(extraAt(ExtraKind::ocarina, {-2, -1}, 0.8, 0, Anchor::rightHand));
    }
    return pose;
  }
  const double phase = spanProgress(role, false);
  play(1);
  pose.mouth = Mouth::pucker;
  pose.eyes = Eyes::closed;
  // The cheeks fill on even ordinals, while the head sway and the lean follow the same wave.
  pose.cheeksFull = role.ordinal % 2 == 0;
  pose.head = {1.5 * wave(phase), 0};
  pose.lean = 1.5 * wave(phase);
  pose.feature = 0.3 * cosWave(phase);
  addNotes(pose, noteSource, noteTravel, role.ordinal, 2);
  return pose;
}

// The sack goes up beside the body from the right foot and comes back to it.
Pose hackysackPose(const BodyPlan& plan, const FrameRole& role) {
  Pose pose = restingPose();
  pose.mouth = Mouth::smile;
  const auto ballAt = [&](Vec2 at) {
    // A ball more than 10 pixels to +x is pushed a further 5 pixels out.
    pose.extras.push_back(extraAt(ExtraKind::ball, at + Vec2{at.x > 10 ? 5.0 : 0.0, 0}, 1.2));
  };
  // Sets look along the direction from the face to the point. Dividing by at least 1 avoids a zero
  // divisor and keeps look no longer than 1.
  const auto lookAt = [&](Vec2 at) {
    const Vec2 eyes = plan.face;
    const Vec2 towards = at - eyes;
    const double length = std::max(1.0, towards.length());
    pose.look = {towards.x / length, towards.y / length};
  };
  const auto kick = [&](double lift) {
    // With a lift of 4, the foot goes to (3, -6), the body shifts by (-1, 0) and the lean is -4/3.
    pose.rightFoot = {3 * lift / 4, -1.5 * lift};
    pose.shift = {-lift / 4, 0};
    pose.lean = -lift / 3;
  };
  if (isIntro(role) || isOutro(role)) {
    // Outro ordinals are offset by 10 so the intro and outro share one switch. Outro ordinal 0 and
    // intro ordinals 8 and 9 fall to the default pose.
    const int step = role.ordinal + (isOutro(role) ? 10 : 0);
    const Vec2 hand{plan.shoulder.x + 4, plan.shoulder.y + 6};
    switch (step) {
      case 0:
        pose.look = {0.3, 1};
        pose.head = {1, 1};
        return pose;
      case 1:
        pose.right = handAt(hand);
        ballAt(hand + Vec2{0, -3.5});
        lookAt(hand);
        return pose;
      case 2:
        pose.right = handAt(hand);
        ballAt(hand + Vec2{0, 5});
        lookAt(hand + Vec2{0, 6});
        return pose;
      case 3:
        ballAt({14, -8});
        lookAt({14, -8});
        kick(1.5);
        return pose;
      case 4:
        ballAt({15, -18});
        lookAt({15, -18});
        kick(4);
        return pose;
      case 5:
        ballAt({16, -32});
        lookAt({16, -32});
        return pose;
      case 6:
        ballAt({16, -44});
        lookAt({16, -44});
        pose.eyes = Eyes::sparkling;
        return pose;
      case 7:
        ballAt({15, -30});
        lookAt({15, -30});
        return pose;
      case 11:
        ballAt({16, -46});
        lookAt({16, -46});
        pose.right = armAt(130);
        return pose;
      case 12:
        ballAt({plan.shoulder.x + 8, plan.shoulder.y - 14});
        pose.right = armAt(150);
        lookAt({14, -42});
        return pose;
      case 13:
        pose.right = handAt(hand);
        ballAt(hand + Vec2{0, -3.5});
        pose.eyes = Eyes::happy;
        pose.mouth = Mouth::grin;
        return pose;
      default:
        pose.right = handAt(hand + Vec2{0, -2});
        ballAt(hand + Vec2{0, -8});
        pose.eyes = Eyes::happy;
        return pose;
    }
  }
  // In the loop, the ball climbs 12 pixels per ordinal from 8 and draws 0.5 in towards the body;
  // ordinal 2 puts it at (14, -32). Only ordinal 0 kicks.
  const double height = 8 + 12 * role.ordinal;
  const Vec2 ball{15 - role.ordinal * 0.5, -height};
  ballAt(ball);
  lookAt(ball);
  if (role.ordinal == 0) {
    kick(4);
  }
  pose.feature = 0.3;
  return pose;
}

}  // namespace asset_generator
