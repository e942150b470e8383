/*
 * Paints one animation frame of a character onto a fresh canvas. placeBody first turns the pose
 * into transforms and joint points, and parts are then painted back to front so that later paints
 * cover earlier ones. Legs, feet, arms and hands use frame points with an identity transform,
 * while torso and head go through the placement's body and head transforms. Arms are painted in
 * three layered passes around the head, front feature and face, extras go behind and in front of
 * everything, and mirrored poses flip the finished canvas.
 */
#include "character_painter.h"

#include "extras_painter.h"
#include "face_painter.h"
#include "feature_painter.h"
#include "placement.h"

namespace asset_generator {
namespace {

// Shared by legs, feet, arms and hands: body colour with a thin shaded rim and no lit rim.
const Fill kSkin{.base = Material::body, .shade = Material::bodyShade, .shadeDepth = 1.6};

// Only an accent torsoMaterial gets clothing colours; any other value is painted as skin. Patterns
// are anchored at the torso centre so they move with it.
Fill torsoFill(const BodyPlan& plan) {
  if (plan.torsoMaterial == Material::accent) {
    return {.base = Material::accent,
            .shade = Material::accentShade,
            .light = Material::accentLight,
            .shadeDepth = 3,
            .patternOrigin = plan.torso.centre};
  }
  return {.base = Material::body,
          .shade = Material::bodyShade,
          .light = Material::bodyLight,
          .shadeDepth = 3.5,
          .lightDepth = 2,
          .patternOrigin = plan.torso.centre};
}

void paintLegs(CellCanvas& canvas, const BodyPlan& plan, const Placement& placement) {
  const Affine identity;
  const Vec2 hips[] = {placement.body.apply({-plan.hip.x, plan.hip.y}),
                       placement.body.apply(plan.hip)};
  const Vec2 feet[] = {placement.leftFoot, placement.rightFoot};
  for (int i = 0; i < 2; ++i) {
    const double side = i == 0 ? -1 : 1;
    // With legRadius 0 no leg is drawn, so the feet sit right under the body.
    if (plan.legRadius > 0) {
      canvas.paint(Shape::capsule(hips[i], feet[i] + Vec2{0, -1}, plan.legRadius), identity, kSkin);
    }
    // The foot is shifted outward by a fifth of footRx, to the left for index 0: for Oblin's
    // footRx 5 that is 1 pixel.
    const Vec2 toe = feet[i] + Vec2{side * plan.footRx * 0.2, 0};
    canvas.paint(Shape::ellipse(toe, plan.footRx, plan.footRy), identity, kSkin);
  }
}

Shape torsoShape(const BodyPlan& plan) {
  const Shape torso = Shape::ellipse(plan.torso.centre, plan.torso.rx, plan.torso.ry);
  // The hem is united with the torso so both are filled and outlined as one silhouette.
  return plan.hasHem ? torso.unite(Shape::ellipse(plan.hem.centre, plan.hem.rx, plan.hem.ry))
                     : torso;
}

void paintBelt(CellCanvas& canvas, const BodyPlan& plan, const Shape& torso, const Affine& body) {
  if (plan.beltY == 0) {
    return;
  }
  // A band wider than any torso, clipped to the torso shape so the belt follows its outline; a
  // small glow buckle is painted in the middle.
  const Shape band = Shape::rect({-30, plan.beltY - 1.2, 30, plan.beltY + 1.2});
  canvas.paint(band.intersect(torso), body, {.base = Material::woodShade, .outlined = false});
  canvas.paint(Shape::rect({-1.6, plan.beltY - 1.6, 1.6, plan.beltY + 1.6}), body,
               {.base = Material::glow});
}

void paintTorso(CellCanvas& canvas, const BodyPlan& plan, const Placement& placement) {
  const Shape torso = torsoShape(plan);
  canvas.paint(torso, placement.body, torsoFill(plan));
  paintBelt(canvas, plan, torso, placement.body);
  if (plan.hasBelly) {
    // The belly is clipped to an ellipse one unit inside the torso and is not outlined, so the
    // torso's outline stays visible around it.
    const Shape inside = Shape::ellipse(plan.torso.centre, plan.torso.rx - 1, plan.torso.ry - 1);
    canvas.paint(Shape::ellipse(plan.belly.centre, plan.belly.rx, plan.belly.ry).intersect(inside),
                 placement.body,
                 {.base = Material::belly,
                  .shade = Material::bellyShade,
                  .shadeDepth = 2,
                  .outlined = false});
  }
}

void paintArm(CellCanvas& canvas, const BodyPlan& plan, Vec2 shoulder, Vec2 hand) {
  const Affine identity;
  canvas.paint(Shape::capsule(shoulder, hand, plan.armRadius), identity, kSkin);
  canvas.paint(Shape::circle(hand, plan.handRadius), identity, kSkin);
}

// Arms go behind the head, raised ones beside it (over its edge), and a hand at the face over
// everything.
enum class ArmLayer { behindHead, besideHead, overFace };

ArmLayer layerOf(const Arm& arm, Vec2 shoulder, Vec2 hand) {
  if (arm.inFront) {
    return ArmLayer::overFace;
  }
  // A hand more than 5 units above its shoulder counts as raised; smaller y is higher.
  return hand.y < shoulder.y - 5 ? ArmLayer::besideHead : ArmLayer::behindHead;
}

void paintArms(CellCanvas& canvas, const BodyPlan& plan, const Pose& pose,
               const Placement& placement, ArmLayer layer) {
  // Each arm is tested on its own, so the two arms can land in different layers.
  if (layerOf(pose.left, placement.leftShoulder, placement.leftHand) == layer) {
    paintArm(canvas, plan, placement.leftShoulder, placement.leftHand);
  }
  if (layerOf(pose.right, placement.rightShoulder, placement.rightHand) == layer) {
    paintArm(canvas, plan, placement.rightShoulder, placement.rightHand);
  }
}

void paintHead(CellCanvas& canvas, const BodyPlan& plan, const Placement& placement) {
  // Without a head the face sits on the torso, so nothing is painted here.
  if (!plan.hasHead) {
    return;
  }
  canvas.paint(Shape::ellipse(plan.head.centre, plan.head.rx, plan.head.ry), placement.head,
               {.base = Material::body,
                .shade = Material::bodyShade,
                .light = Material::bodyLight,
                .shadeDepth = 3,
                .lightDepth = 2,
                .patternOrigin = plan.head.centre});
}

}  // namespace

CellCanvas paintFrame(const BodyPlan& plan, const Pose& pose) {
  CellCanvas canvas(kFrameWidth, kFrameHeight);
  const Placement placement = placeBody(plan, pose);
  paintExtras(canvas, pose, placement, ExtraLayer::behind);
  // With showCharacter false, only the extras are drawn.
  if (pose.showCharacter) {
    paintFeatureBehind(canvas, plan, pose, placement);
    paintLegs(canvas, plan, placement);
    paintTorso(canvas, plan, placement);
    // This order decides the overlaps: arms behind the head, then the head, the front feature,
    // raised arms over the head's edge, the face, and last any hand at the face.
    paintArms(canvas, plan, pose, placement, ArmLayer::behindHead);
    paintHead(canvas, plan, placement);
    paintFeatureInFront(canvas, plan, pose, placement);
    paintArms(canvas, plan, pose, placement, ArmLayer::besideHead);
    paintFace(canvas, plan, pose, placement);
    paintArms(canvas, plan, pose, placement, ArmLayer::overFace);
  }
  paintExtras(canvas, pose, placement, ExtraLayer::inFront);
  // Mirroring flips the whole finished frame, extras included.
  return pose.mirrored ? canvas.mirrored() : canvas;
}

}  // namespace asset_generator
