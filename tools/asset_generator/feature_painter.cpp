/*
 * Paints a character's head feature: antennae, ears, a hair tuft or a mushroom cap, all in head
 * space through the placement's head transform. paintFeatureBehind draws the tuft and any paired
 * side features (antennae or ears), mirrored for side -1 and 1. paintFeatureInFront draws only the
 * cap. pose.feature lifts or drops each feature, and for the cap the pose's head value also tilts
 * it.
 */
#include "feature_painter.h"

#include <algorithm>

namespace asset_generator {
namespace {

Vec2 quadratic(Vec2 from, Vec2 control, Vec2 to, double t) {
  // A point on a quadratic Bezier curve found by two rounds of linear interpolation.
  return lerp(lerp(from, control, t), lerp(control, to, t), t);
}

// An antenna bends outwards and down as `lift` falls from 1 (straight up) to -1 (drooping).
void paintAntenna(CellCanvas& canvas, const BodyPlan& plan, double lift, double side,
                  const Affine& head) {
  const Vec2 base{plan.featureBase.x * side, plan.featureBase.y};
  const double length = plan.featureLength;
  // Lift 1 gives droop 0, lift -1 gives 1, and lift 0 gives 0.5. Lifts outside that range are
  // clamped.
  const double droop = std::clamp((1.0 - lift) / 2.0, 0.0, 1.0);
  // The tip moves from 2.5 out and a full length up when upright to 13 out and 0.35 of the length
  // up when drooping.
  const Vec2 tip = base + Vec2{side * lerp(2.5, 13, droop), lerp(-length, -length * 0.35, droop)};
  const Vec2 control = base + Vec2{side * lerp(0.5, 3, droop), -length * 0.75};
  // A tiny circle gives the union a start shape. Six capsules of radius 1.25 then follow the
  // curve, so the stalk is one outlined shape.
  Shape stalk = Shape::circle(base, 0.1);
  Vec2 previous = base;
  for (int step = 1; step <= 6; ++step) {
    const Vec2 point = quadratic(base, control, tip, step / 6.0);
    stalk = stalk.unite(Shape::capsule(previous, point, 1.25));
    previous = point;
  }
  canvas.paint(stalk, head, {.base = Material::body});
  canvas.paint(Shape::circle(tip, plan.featureSize), head,
               {.base = Material::featureTip, .light = Material::featureTipLight});
}

// An ear points out and a little up at rest; `lift` raises it (1 pricked up, above 1 flapping)
// or lowers it (-1 hanging).
void paintEar(CellCanvas& canvas, const BodyPlan& plan, double lift, double side,
              const Affine& head) {
  const Vec2 base{plan.featureBase.x * side, plan.featureBase.y};
  const double length = plan.featureLength;
  const double halfWidth = plan.featureSize / 2;
  // The angle is 108 at rest, 134 at lift 1 and 82 at lift -1. Above 1 it keeps rising.
  const Vec2 along = polar(90 + 18 + 26 * lift, length);
  const Vec2 tip = base + Vec2{side * along.x, along.y};
  const Vec2 upper = base + Vec2{-side * 2, -halfWidth};
  const Vec2 lower = base + Vec2{-side * 2, halfWidth * 0.8};
  canvas.paint(Shape::polygon({upper, tip, lower}), head,
               {.base = Material::body, .shade = Material::bodyShade, .shadeDepth = 2});
  // The inner part is a smaller triangle shifted 3 units outward that reaches 70% of the way to
  // the tip.
  const Vec2 innerTip = lerp(base, tip, 0.7);
  canvas.paint(Shape::polygon({lerp(upper, lower, 0.25) + Vec2{side * 3, 0}, innerTip,
                               lerp(upper, lower, 0.7) + Vec2{side * 3, 0}}),
               head, {.base = Material::inner, .outlined = false});
}

// A few hairs standing up from the crown.
void paintTuft(CellCanvas& canvas, const BodyPlan& plan, const Affine& head) {
  const double top = plan.head.centre.y - plan.head.ry;
  // The tuft's x values are fixed and only its height follows the top of the head, so it does not
  // widen with the plan.
  canvas.paint(Shape::polygon({{-5, top + 3},
                               {-4.5, top - 3.5},
                               {-1.5, top + 0.5},
                               {0.5, top - 5.5},
                               {2.5, top + 0.5},
                               {5.5, top - 3.5},
                               {5.5, top + 3}}),
               head, {.base = Material::body, .shade = Material::bodyShade, .shadeDepth = 1.5});
}

// The cap of a mushroom: a dome over a ring of gills, tilted with the head.
void paintCap(CellCanvas& canvas, const BodyPlan& plan, const Pose& pose,
              const Placement& placement) {
  // The cap rises 1.5 units for each unit of pose.feature.
  const Vec2 rim = plan.featureBase + Vec2{0, -pose.feature * 1.5};
  // The cap is tilted about its own rim centre by 2.5 × the pose's head x value, then moved to the
  // rim and mapped with the head.
  const Affine cap =
      Affine::rotate(pose.head.x * 2.5, {0, 0}).then(Affine::translate(rim)).then(placement.head);
  const double halfWidth = plan.featureLength;
  const double height = plan.featureSize;
  // The gills are painted first, so the dome painted next covers their upper half.
  canvas.paint(Shape::ellipse({0, 1.2}, halfWidth - 4, 3.2), cap,
               {.base = Material::inner, .shade = Material::bodyShade});
  // Upper half of the dome ellipse, cut at y = 0, joined to a flat ellipse 2.6 tall that forms the
  // rim.
  const Shape dome = Shape::ellipse({0, 0}, halfWidth, height)
                         .intersect(Shape::rect({-halfWidth - 1, -height - 1, halfWidth + 1, 0}))
                         .unite(Shape::ellipse({0, 0}, halfWidth, 2.6));
  canvas.paint(dome, cap,
               {.base = Material::accent,
                .shade = Material::accentShade,
                .light = Material::accentLight,
                .shadeDepth = 3,
                .lightDepth = 2.5});
  // Spots are clipped to the dome shrunk by 1.2 and ending 1.2 below the rim line, so they stay
  // off the outline.
  const Shape inside = Shape::ellipse({0, 0}, halfWidth - 1.2, height - 1.2)
                           .intersect(Shape::rect({-halfWidth, -height, halfWidth, 1.2}));
  for (const Ellipse& spot : plan.capSpots) {
    canvas.paint(Shape::ellipse(spot.centre, spot.rx, spot.ry).intersect(inside), cap,
                 {.base = Material::spot, .outlined = false});
  }
}

}  // namespace

void paintFeatureBehind(CellCanvas& canvas, const BodyPlan& plan, const Pose& pose,
                        const Placement& placement) {
  if (plan.tuft) {
    paintTuft(canvas, plan, placement.head);
  }
  for (double side : {-1.0, 1.0}) {
    if (plan.feature == Feature::antennae) {
      paintAntenna(canvas, plan, pose.feature, side, placement.head);
    } else if (plan.feature == Feature::ears) {
      paintEar(canvas, plan, pose.feature, side, placement.head);
    }
  }
}

void paintFeatureInFront(CellCanvas& canvas, const BodyPlan& plan, const Pose& pose,
                         const Placement& placement) {
  if (plan.feature == Feature::cap) {
    paintCap(canvas, plan, pose, placement);
  }
}

}  // namespace asset_generator
