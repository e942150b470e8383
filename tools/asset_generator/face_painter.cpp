/*
 * Paints a character's face (cheeks, eyes, brows, mouth and nose) in the head's own coordinates
 * and maps it into the frame through the placement's head transform. paintFace lays the two eyes
 * out around plan.face at ±eyeSpacing. For each eye it draws the eye in the style chosen by
 * pose.eyes and then the brow above it. The mouth is drawn through a transform that first scales
 * it about its own middle by plan.mouthScale. Every piece is built from head-space points, so the
 * head transform alone decides where and how tilted the face appears.
 */
#include "face_painter.h"

#include <vector>

namespace asset_generator {
namespace {

// One eye, drawn in head space around `centre`; `side` is -1 for the left eye, 1 for the right.
struct EyeSpot {
  Vec2 centre;
  // Half width of the eye.
  double rx;
  // Half height of the eye.
  double ry;
  double side;
};

// Eye white keeps the fill's default outline. Pupils and skin patches are drawn without one so
// they merge with what they cover.
const Fill kEyeWhite{.base = Material::eyeWhite};
const Fill kPupil{.base = Material::pupil, .outlined = false};
const Fill kSkin{.base = Material::body, .outlined = false};

// The points are written relative to `origin` in head space and mapped into the frame only after
// `origin` is added.
std::vector<Vec2> mapped(const Affine& map, std::initializer_list<Vec2> points, Vec2 origin) {
  std::vector<Vec2> result;
  for (const Vec2& p : points) {
    result.push_back(map.apply(origin + p));
  }
  return result;
}

Shape eyeShape(const EyeSpot& eye) {
  // Exponent 2.3 gives a squarer outline than an ellipse. Only the wide eyes use it.
  return Shape::superellipse(eye.centre, eye.rx, eye.ry, 2.3);
}

void paintPupil(CellCanvas& canvas, const Affine& head, const EyeSpot& eye, Vec2 look,
                double scale) {
  // The gaze moves the pupil by up to 35% of the half width sideways and 25% of the half height up
  // or down, starting half a unit below the eye's middle.
  const Vec2 centre = eye.centre + Vec2{look.x * eye.rx * 0.35, 0.5 + look.y * eye.ry * 0.25};
  canvas.paint(Shape::superellipse(centre, eye.rx * 0.6 * scale, eye.ry * 0.66 * scale, 2.4)
                   .intersect(Shape::superellipse(eye.centre, eye.rx - 0.9, eye.ry - 0.9, 2.3)),
               head, kPupil);
  // The shine sits up and to the left of the pupil centre, scaled with the pupil.
  const Vec2 shine = head.apply(centre + Vec2{-eye.rx * 0.3 * scale, -eye.ry * 0.35 * scale});
  canvas.plot(shine, Material::eyeShine);
  // Large pupils get a two-cell shine. An eye with rx 4.5 at scale 1 qualifies, but a wide eye of
  // rx 4 (4.6 × 0.55 ≈ 2.5) does not.
  if (eye.rx * scale >= 4) {
    canvas.plot(shine + Vec2{0, 1}, Material::eyeShine);
  }
}

void paintOpenEye(CellCanvas& canvas, const Affine& head, const EyeSpot& eye, Vec2 look) {
  canvas.paint(Shape::ellipse(eye.centre, eye.rx, eye.ry), head, kEyeWhite);
  paintPupil(canvas, head, eye, look, 1.0);
}

// An open eye whose upper part the lid covers down to the line from `outer` to `inner` heights
// (fractions of the eye's half height below its middle, negative above).
void paintLiddedEye(CellCanvas& canvas, const Affine& head, const EyeSpot& eye, Vec2 look,
                    double outer, double inner) {
  // The full eye is painted first, then the lid covers it.
  paintOpenEye(canvas, head, eye, look);
  // The lid edge reaches one unit past the eye on each side so no sliver of white shows at the
  // ends.
  const Vec2 outerPoint = eye.centre + Vec2{eye.side * (eye.rx + 1), outer * eye.ry};
  const Vec2 innerPoint = eye.centre + Vec2{-eye.side * (eye.rx + 1), inner * eye.ry};
  // The lid polygon rises 3 × ry above its edge, which always clears the top of the eye.
  const Shape lid = Shape::polygon({outerPoint, innerPoint, innerPoint + Vec2{0, -eye.ry * 3},
                                    outerPoint + Vec2{0, -eye.ry * 3}});
  // Clipped to the eye grown by 0.6 so the skin also covers the eye's own outline above the lid
  // edge.
  canvas.paint(Shape::ellipse(eye.centre, eye.rx + 0.6, eye.ry + 0.6).intersect(lid), head, kSkin);
  // The lid line is pulled 0.8 in from each end, so it stops near the eye's edge.
  canvas.stroke({head.apply(outerPoint + Vec2{-eye.side * 0.8, 0}),
                 head.apply(innerPoint + Vec2{eye.side * 0.8, 0})},
                Material::outline);
}

void paintArc(CellCanvas& canvas, const Affine& head, Vec2 centre, double halfWidth, double rise) {
  // Five points rising by `rise` at the middle and by 3/4 of it halfway out. A negative rise bends
  // the arc downwards.
  canvas.stroke(mapped(head,
                       {{-halfWidth, 0},
                        {-halfWidth * 0.5, -rise * 0.75},
                        {0, -rise},
                        {halfWidth * 0.5, -rise * 0.75},
                        {halfWidth, 0}},
                       centre),
                Material::outline);
}

void paintEye(CellCanvas& canvas, const Affine& head, const EyeSpot& eye, const Pose& pose) {
  switch (pose.eyes) {
    case Eyes::open:
      paintOpenEye(canvas, head, eye, pose.look);
      return;
    case Eyes::sparkling:
      paintOpenEye(canvas, head, eye, pose.look);
      canvas.plot(head.apply(eye.centre + Vec2{eye.rx * 0.3, eye.ry * 0.45}), Material::eyeShine);
      canvas.plot(head.apply(eye.centre + Vec2{-eye.rx * 0.45, -eye.ry * 0.05}),
                  Material::eyeShine);
      return;
    case Eyes::wide: {
      // A wide eye is 15% larger, half a unit higher, squarer in outline, and its pupil is drawn
      // at 0.55 scale.
      const EyeSpot big{eye.centre + Vec2{0, -0.5}, eye.rx * 1.15, eye.ry * 1.15, eye.side};
      canvas.paint(eyeShape(big), head, kEyeWhite);
      paintPupil(canvas, head, big, pose.look, 0.55);
      return;
    }
    case Eyes::half:
      paintLiddedEye(canvas, head, eye, pose.look, -0.05, -0.05);
      return;
    case Eyes::angry:
      // The lid is high at the outer end (-0.75) and just below the middle at the inner end, so it
      // slants down towards the nose.
      paintLiddedEye(canvas, head, eye, pose.look, -0.75, 0.05);
      return;
    case Eyes::sad:
      // The reverse of angry: the inner end is high (-0.7) and the outer end sits at the middle.
      paintLiddedEye(canvas, head, eye, pose.look, 0.0, -0.7);
      return;
    case Eyes::closed:
      // A negative rise bends the closed arc downwards, a little below the eye's middle.
      paintArc(canvas, head, eye.centre + Vec2{0, eye.ry * 0.2}, eye.rx, -eye.ry * 0.35);
      return;
    case Eyes::happy:
      // An upward arc, like a smile turned over, sitting lower than the closed arc.
      paintArc(canvas, head, eye.centre + Vec2{0, eye.ry * 0.3}, eye.rx, eye.ry * 0.55);
      return;
    case Eyes::squeezed: {
      const double s = eye.side;
      // A sideways chevron whose point faces the nose, because `s` flips the x values for each
      // eye.
      canvas.stroke(mapped(head,
                           {{s * eye.rx * 0.9, -eye.ry * 0.55},
                            {-s * eye.rx * 0.6, 0},
                            {s * eye.rx * 0.9, eye.ry * 0.55}},
                           eye.centre),
                    Material::outline);
      return;
    }
  }
}

void paintBrow(CellCanvas& canvas, const Affine& head, const EyeSpot& eye, Brows brows) {
  const double s = eye.side;
  // Brows sit 2.2 units above the top of the eye.
  const Vec2 top = eye.centre + Vec2{0, -eye.ry - 2.2};
  // The outer end reaches 0.9 of the half width outward and the inner end 0.7 inward. Cases that
  // break here give the ends different heights before one stroke joins them.
  Vec2 outer{s * eye.rx * 0.9, 0};
  Vec2 inner{-s * eye.rx * 0.7, 0};
  switch (brows) {
    case Brows::none:
      return;
    case Brows::raised:
      paintArc(canvas, head, top + Vec2{0, -0.8}, eye.rx * 0.85, 1.2);
      return;
    case Brows::angry:
      // Negative y is higher, so angry brows rise outward and dip towards the nose, and sad brows
      // do the opposite.
      outer.y = -1.6;
      inner.y = 1.4;
      break;
    case Brows::sad:
      outer.y = 0.8;
      inner.y = -1.6;
      break;
    case Brows::quizzical:
      // Quizzical brows differ per side: the left eye (side -1) gets a high arch, and the right
      // one a nearly flat line that is slightly lower at the inner end.
      if (s < 0) {
        paintArc(canvas, head, top + Vec2{0, -1.5}, eye.rx * 0.85, 1.4);
        return;
      }
      outer.y = 0.2;
      inner.y = 0.6;
      break;
  }
  canvas.stroke({head.apply(top + outer), head.apply(top + inner)}, Material::outline);
}

// One tooth standing on the lower lip, a little right of the middle.
void paintFang(CellCanvas& canvas, const Affine& head, Vec2 mouth, double drop) {
  const Vec2 at = mouth + Vec2{2.2, drop};
  // The tooth is 2.2 wide and 2.7 tall, reaching 1.6 above and 1.1 below its anchor.
  canvas.paint(Shape::rect({at.x - 1.1, at.y - 1.6, at.x + 1.1, at.y + 1.1}), head,
               {.base = Material::tooth});
}

void paintOpenMouth(CellCanvas& canvas, const Affine& head, Vec2 centre, double rx, double ry,
                    bool flatTop) {
  Shape mouth = Shape::ellipse(centre, rx, ry);
  if (flatTop) {
    // A flat top: an ellipse 1.5 times taller, moved up by half of ry, is cut off by a rectangle
    // whose top edge is 0.6 × ry above the centre.
    mouth = Shape::ellipse(centre + Vec2{0, -ry * 0.5}, rx, ry * 1.5)
                .intersect(Shape::rect({centre.x - rx - 1, centre.y - ry * 0.6, centre.x + rx + 1,
                                        centre.y + ry * 2}));
  }
  canvas.paint(mouth, head, {.base = Material::mouth});
  // Openings less than 2 units in half height get no tongue.
  if (ry >= 2) {
    const Vec2 tongueCentre = centre + Vec2{0, ry * 0.75};
    // The tongue sits in the lower part of the opening and is clipped to it. A band 1.2 wide
    // inside the plain ellipse's edge is then cut away so the tongue leaves the rim showing.
    canvas.paint(Shape::ellipse(tongueCentre, rx * 0.55, ry * 0.45)
                     .intersect(mouth)
                     .subtract(Shape::ellipse(centre, rx, ry)
                                   .subtract(Shape::ellipse(centre, rx - 1.2, ry - 1.2))),
                 head, {.base = Material::tongue, .outlined = false});
  }
}

void paintMouth(CellCanvas& canvas, const BodyPlan& plan, const Pose& pose, const Affine& face) {
  // mouthShift lets a pose move the mouth away from its planned spot below the face centre.
  const Vec2 mouth = plan.face + Vec2{0, plan.mouthDrop} + pose.mouthShift;
  const double size = pose.mouthSize;
  // A wider mouth is the same drawing scaled about its middle.
  const Affine head = Affine::translate(mouth * -1)
                          .then(Affine::scale(plan.mouthScale, plan.mouthScale))
                          .then(Affine::translate(mouth))
                          .then(face);
  // Line mouths ignore pose.mouthSize. Only the open shapes and the teeth width scale with it.
  switch (pose.mouth) {
    case Mouth::neutral:
      canvas.stroke(mapped(head, {{-2.5, -0.4}, {-1, 0.4}, {1, 0.4}, {2.5, -0.4}}, mouth),
                    Material::outline);
      if (plan.fang) {
        paintFang(canvas, head, mouth, 1.2);
      }
      return;
    case Mouth::smile:
      canvas.stroke(
          mapped(head, {{-4, -1.6}, {-2.5, 0.2}, {-1, 0.9}, {1, 0.9}, {2.5, 0.2}, {4, -1.6}},
                 mouth),
          Material::outline);
      if (plan.fang) {
        paintFang(canvas, head, mouth, 1.7);
      }
      return;
    case Mouth::grin:
      paintOpenMouth(canvas, head, mouth + Vec2{0, 0.5}, 4.5 * size, 3.2 * size, true);
      if (plan.fang) {
        paintFang(canvas, head, mouth, 0.2);
      }
      return;
    case Mouth::open:
      paintOpenMouth(canvas, head, mouth + Vec2{0, 0.5}, 2.2 * size, 2.6 * size, false);
      return;
    case Mouth::shout:
      paintOpenMouth(canvas, head, mouth + Vec2{0, 1}, 3.6 * size, 4.2 * size, false);
      if (plan.fang) {
        // The drop climbs with the opening so the tooth stays by the top edge. At size 1 it is
        // -2.0, against a top edge at 1 - 4.2 = -3.2 below the mouth point.
        paintFang(canvas, head, mouth + Vec2{-0.5, 0}, 1 - 4.2 * size + 1.2);
      }
      return;
    case Mouth::frown:
      canvas.stroke(
          mapped(head, {{-3.5, 1.2}, {-2, -0.3}, {0, -0.8}, {2, -0.3}, {3.5, 1.2}}, mouth),
          Material::outline);
      if (plan.fang) {
        paintFang(canvas, head, mouth, 0.4);
      }
      return;
    case Mouth::wavy:
      canvas.stroke(mapped(head, {{-4, 0.5}, {-2, -0.6}, {0, 0.5}, {2, -0.6}, {4, 0.5}}, mouth),
                    Material::outline);
      return;
    case Mouth::teeth: {
      const Shape teeth =
          Shape::rect({mouth.x - 4 * size, mouth.y - 1.6, mouth.x + 4 * size, mouth.y + 2.2});
      canvas.paint(teeth, head, {.base = Material::tooth});
      canvas.stroke(
          {head.apply(mouth + Vec2{-3.5 * size, 0.3}), head.apply(mouth + Vec2{3.5 * size, 0.3})},
          Material::outline);
      return;
    }
    case Mouth::pucker:
      paintOpenMouth(canvas, head, mouth + Vec2{0, 0.3}, 1.7 * size, 1.7 * size, false);
      return;
    case Mouth::munch:
      canvas.stroke(mapped(head, {{-2.5, 0.6}, {-1, -0.6}, {0.5, 0.4}, {2.5, -0.4}}, mouth),
                    Material::outline);
      return;
  }
}

void paintCheeks(CellCanvas& canvas, const BodyPlan& plan, const Pose& pose, const Affine& head) {
  // Nothing is drawn unless the pose has blush or full cheeks. Full cheeks take precedence in size
  // and position.
  if (!pose.blush && !pose.cheeksFull) {
    return;
  }
  const double rx = pose.cheeksFull ? 3.2 : 2.4;
  const double ry = pose.cheeksFull ? 2.2 : 1.3;
  for (double side : {-1.0, 1.0}) {
    // Each cheek sits outside its eye by 0.55 of the eye's half width. Full cheeks are bigger (3.2
    // by 2.2 against 2.4 by 1.3) and one unit lower.
    const Vec2 centre = plan.face + Vec2{side * (plan.eyeSpacing + plan.eyeRx * 0.55),
                                         plan.cheekDrop + (pose.cheeksFull ? 1.0 : 0.0)};
    canvas.paint(Shape::ellipse(centre, rx, ry), head,
                 {.base = Material::cheek, .outlined = false});
  }
}

void paintNose(CellCanvas& canvas, const BodyPlan& plan, const Affine& head) {
  if (!plan.nose) {
    return;
  }
  // The nose sits 45% of the way from the face centre down to the mouth.
  const Vec2 centre = plan.face + Vec2{0, plan.mouthDrop * 0.45};
  canvas.paint(Shape::ellipse(centre, 2.6, 2.1), head,
               {.base = Material::body, .shade = Material::bodyShade, .shadeDepth = 1.2});
}

}  // namespace

void paintFace(CellCanvas& canvas, const BodyPlan& plan, const Pose& pose,
               const Placement& placement) {
  const Affine& head = placement.head;
  // The order is fixed: cheeks, then each eye with its brow, then the mouth and finally the nose.
  // Where shapes overlap, this order decides which is painted later.
  paintCheeks(canvas, plan, pose, head);
  for (double side : {-1.0, 1.0}) {
    // The left eye (side -1) is drawn first, mirrored from the right through `side`.
    const EyeSpot eye{plan.face + Vec2{side * plan.eyeSpacing, 0}, plan.eyeRx, plan.eyeRy, side};
    paintEye(canvas, head, eye, pose);
    paintBrow(canvas, head, eye, pose.brows);
  }
  paintMouth(canvas, plan, pose, head);
  paintNose(canvas, plan, head);
}

}  // namespace asset_generator
