/*
 * Paints the small props and effect signs listed in a pose's extras, such as sleep Zs, notes,
 * tears, confetti, a cookie or a wand. paintExtras walks the pose's extras in list order, keeps
 * those of the requested layer, finds each one's position from the placement's anchor plus the
 * extra's offset, and hands it to paintExtra. paintExtra picks a drawing routine by kind and
 * passes on the size and, where used, the variant. Every shape is built directly at that position
 * and painted through kPixels, not through the head or body transforms.
 */
#include "extras_painter.h"

#include <cmath>
#include <vector>

namespace asset_generator {
namespace {

// Default-constructed map handed to every shape paint here, because the shapes' points are already
// given as canvas positions.
const Affine kPixels;

// Points of a sign drawn `size` times larger around `at`.
std::vector<Vec2> scaled(std::initializer_list<Vec2> points, Vec2 at, double size) {
  // Each point is scaled about the origin and then moved, so {0, -4.5} at size 2 lands 9 units
  // above `at`.
  std::vector<Vec2> result;
  for (const Vec2& p : points) {
    result.push_back(at + p * size);
  }
  return result;
}

void paintBoldStroke(CellCanvas& canvas, const std::vector<Vec2>& points, Material material,
                     bool bold) {
  // When `bold`, the same path is stroked a second time one unit to the right, making the line two
  // units thick. A one-point list also works this way, giving a two-unit dot.
  canvas.stroke(points, material);
  if (bold) {
    std::vector<Vec2> shifted;
    for (const Vec2& p : points) {
      shifted.push_back(p + Vec2{1, 0});
    }
    canvas.stroke(shifted, material);
  }
}

void paintZ(CellCanvas& canvas, Vec2 at, double size) {
  // Rounded so the corners land on whole units: size 1 gives round(3) = 3 (a 7-wide Z), and size
  // 0.5 gives round(2.25) = 2.
  const double half = std::round(1.5 + size * 1.5);
  const Vec2 topLeft = at + Vec2{-half, -half};
  const Vec2 topRight = at + Vec2{half, -half};
  const Vec2 bottomLeft = at + Vec2{-half, half};
  const Vec2 bottomRight = at + Vec2{half, half};
  // The same 1.2 threshold as the question mark, so signs of matching size get the same weight.
  const bool bold = size >= 1.2;
  // The point order top-left, top-right, bottom-left, bottom-right gives the top bar, the diagonal
  // and the bottom bar in one stroke.
  paintBoldStroke(canvas, {topLeft, topRight, bottomLeft, bottomRight}, Material::ink, bold);
}

void paintNote(CellCanvas& canvas, Vec2 at, double size, int variant) {
  canvas.paint(Shape::ellipse(at, 1.9 * size, 1.5 * size), kPixels,
               {.base = Material::ink, .outlined = false});
  const Vec2 stemTop = at + Vec2{1.4 * size, -6.5 * size};
  canvas.stroke({at + Vec2{1.4 * size, 0}, stemTop}, Material::ink);
  // Even variants draw one note with a short flag. Odd variants draw two heads joined by a beam.
  if (variant % 2 == 0) {
    canvas.stroke({stemTop, stemTop + Vec2{2.5 * size, 2.5 * size}}, Material::ink);
    return;
  }
  const Vec2 second = at + Vec2{5 * size, -1 * size};
  canvas.paint(Shape::ellipse(second, 1.9 * size, 1.5 * size), kPixels,
               {.base = Material::ink, .outlined = false});
  const Vec2 secondTop = second + Vec2{1.4 * size, -6.5 * size};
  canvas.stroke({second + Vec2{1.4 * size, 0}, secondTop}, Material::ink);
  // With bold false this is one plain stroke. The stroke below, moved one unit down, makes the
  // beam two units thick.
  paintBoldStroke(canvas, {stemTop, secondTop}, Material::ink, false);
  canvas.stroke({stemTop + Vec2{0, 1}, secondTop + Vec2{0, 1}}, Material::ink);
}

void paintSparkle(CellCanvas& canvas, Vec2 at, double size) {
  // At size 1 the arm is round(2.5) = 3, because std::round rounds halves away from zero, so the
  // cross is 7 units across.
  const double arm = std::round(1 + size * 1.5);
  canvas.stroke({at + Vec2{-arm, 0}, at + Vec2{arm, 0}}, Material::glow);
  canvas.stroke({at + Vec2{0, -arm}, at + Vec2{0, arm}}, Material::glow);
  // The bright centre is plotted after both arms, so it lands on the cell where they cross.
  canvas.plot(at, Material::eyeShine);
}

void paintHeart(CellCanvas& canvas, Vec2 at, double size) {
  // Two lobes set 1.6*size either side of centre plus a triangle with its point 3.6*size towards
  // larger y, united into one outline.
  const Shape heart =
      Shape::circle(at + Vec2{-1.6 * size, -0.6 * size}, 1.9 * size)
          .unite(Shape::circle(at + Vec2{1.6 * size, -0.6 * size}, 1.9 * size))
          .unite(Shape::polygon(
              {at + Vec2{-3.4 * size, 0}, at + Vec2{3.4 * size, 0}, at + Vec2{0, 3.6 * size}}));
  canvas.paint(heart, kPixels,
               {.base = Material::heart, .light = Material::eyeShine, .lightDepth = 1});
}

void paintDrop(CellCanvas& canvas, Vec2 at, double size, Material material) {
  // A round bottom with a triangle tip 3.6*size towards smaller y.
  const Shape drop =
      Shape::circle(at, 1.5 * size)
          .unite(Shape::polygon({at + Vec2{-1.3 * size, -0.4 * size},
                                 at + Vec2{1.3 * size, -0.4 * size}, at + Vec2{0, -3.6 * size}}));
  canvas.paint(drop, kPixels, {.base = material, .light = Material::eyeShine, .lightDepth = 1});
}

void paintAnger(CellCanvas& canvas, Vec2 at, double size) {
  // The corner and arm ends are rounded, so size 1 gives brackets from 1 to 3 units out.
  const double near = std::round(size);
  const double far = std::round(size * 3);
  // One right-angled bracket per quadrant: each stroke runs from (far, near) in to (near, near)
  // and out to (near, far).
  for (double sx : {-1.0, 1.0}) {
    for (double sy : {-1.0, 1.0}) {
      canvas.stroke({at + Vec2{sx * far, sy * near}, at + Vec2{sx * near, sy * near},
                     at + Vec2{sx * near, sy * far}},
                    Material::anger);
    }
  }
}

void paintQuestion(CellCanvas& canvas, Vec2 at, double size) {
  const bool bold = size >= 1.2;
  paintBoldStroke(
      canvas,
      scaled({{-2, -3}, {-1, -4.5}, {1, -4.5}, {2, -3}, {2, -2}, {0, -0.5}, {0, 1}}, at, size),
      Material::ink, bold);
  paintBoldStroke(canvas, {at + Vec2{0, 2.8 * size}}, Material::ink, bold);
}

void paintExclaim(CellCanvas& canvas, Vec2 at, double size) {
  // Always bold, whatever the size.
  paintBoldStroke(canvas, scaled({{0, -4.5}, {0, 1}}, at, size), Material::ink, true);
  paintBoldStroke(canvas, {at + Vec2{0, 3 * size}}, Material::ink, true);
}

// Size is ignored: each piece is a 3-by-2 block of cells.
void paintConfetti(CellCanvas& canvas, Vec2 at, int variant) {
  const Material colours[] = {Material::confettiA, Material::confettiB, Material::confettiC};
  // Colour follows variant % 3 and orientation follows variant % 2, so variant 4 is a horizontal
  // confettiB piece and variant 3 a vertical confettiA piece.
  const Material colour = colours[variant % 3];
  const Vec2 along = variant % 2 == 0 ? Vec2{1, 0} : Vec2{0, 1};
  const Vec2 across = variant % 2 == 0 ? Vec2{0, 1} : Vec2{1, 0};
  for (int i = 0; i < 3; ++i) {
    canvas.plot(at + along * i, colour);
    canvas.plot(at + along * i + across, colour);
  }
}

void paintBubble(CellCanvas& canvas, Vec2 at, double size) {
  // A ring about 1.1 units thick made by cutting a smaller circle out of the disc. Size 1 gives
  // radius 2.5 with a 1.4 hole.
  const double r = 2.5 * size;
  canvas.paint(Shape::circle(at, r).subtract(Shape::circle(at, r - 1.1)), kPixels,
               {.base = Material::bubble, .outlined = false});
  // A shine cell at the upper left, 0.45 of the radius off each axis.
  canvas.plot(at + Vec2{-r * 0.45, -r * 0.45}, Material::bubbleShine);
}

void paintPop(CellCanvas& canvas, Vec2 at, double size) {
  // Four diagonal rays from 1.5*size to 3*size out, then four dots 3.5*size out on the axes
  // between them.
  for (const Vec2& direction : {Vec2{1, 1}, Vec2{-1, 1}, Vec2{1, -1}, Vec2{-1, -1}}) {
    canvas.stroke({at + direction * (1.5 * size), at + direction * (3 * size)}, Material::bubble);
  }
  for (const Vec2& direction : {Vec2{0, 1}, Vec2{0, -1}, Vec2{1, 0}, Vec2{-1, 0}}) {
    canvas.plot(at + direction * (3.5 * size), Material::bubbleShine);
  }
}

void paintPuff(CellCanvas& canvas, Vec2 at, double size) {
  // A middle circle with two smaller ones 2*size either side, set 0.6*size lower.
  const Shape cloud = Shape::circle(at, 1.8 * size)
                          .unite(Shape::circle(at + Vec2{2 * size, 0.6 * size}, 1.4 * size))
                          .unite(Shape::circle(at + Vec2{-2 * size, 0.6 * size}, 1.4 * size));
  canvas.paint(cloud, kPixels, {.base = Material::steam});
}

void paintOcarina(CellCanvas& canvas, Vec2 at, double size) {
  // The body ellipse sits to the right of `at`. The rectangular mouthpiece reaches 2.5*size to its
  // left, so `at` is near the joint.
  const Shape body = Shape::ellipse(at + Vec2{3.5 * size, 0.5 * size}, 5 * size, 3 * size);
  const Shape mouthpiece =
      Shape::rect({at.x - 2.5 * size, at.y - 1.2 * size, at.x + 0.5 * size, at.y + 1.2 * size});
  canvas.paint(body.unite(mouthpiece), kPixels,
               {.base = Material::clay, .shade = Material::clayShade, .shadeDepth = 1.5});
  // Finger holes are single cells in the outline colour, spread 2.5*size apart along the top of
  // the body.
  for (double x : {2.0, 4.5, 7.0}) {
    canvas.plot(at + Vec2{x * size, -0.6 * size}, Material::outline);
  }
}

void paintBall(CellCanvas& canvas, Vec2 at, double size) {
  canvas.paint(Shape::circle(at, 3 * size), kPixels,
               {.base = Material::ball, .shade = Material::ballShade, .shadeDepth = 1.6});
  // A shallow V in the shade colour across the middle of the ball.
  canvas.stroke({at + Vec2{-1.5 * size, -0.5 * size}, at + Vec2{0, 0.5 * size},
                 at + Vec2{1.5 * size, -0.5 * size}},
                Material::ballShade);
}

// A cookie with `bites` bites taken out of its top right.
void paintFood(CellCanvas& canvas, Vec2 at, double size, int bites) {
  Shape cookie = Shape::circle(at, 4.4 * size);
  // The bite positions are used in this order. Variant 1 cuts only the top-right bite, and
  // variants of 3 or more cut all three.
  const Vec2 bitePlaces[] = {{3.2, -3.2}, {4.6, 0.2}, {0.5, -4.6}};
  // A variant of zero or less leaves the cookie whole.
  for (int i = 0; i < bites && i < 3; ++i) {
    cookie = cookie.subtract(Shape::circle(at + bitePlaces[i] * size, 2.2 * size));
  }
  canvas.paint(cookie, kPixels,
               {.base = Material::food,
                .shade = Material::foodShade,
                .light = Material::bodyLight,
                .shadeDepth = 1.6,
                .lightDepth = 0});
  for (const Vec2& chip : {Vec2{-1.5, -1}, Vec2{1, 1.5}, Vec2{-2, 2}, Vec2{1.5, -2}}) {
    const Vec2 point = at + chip * size;
    // A chip is drawn only where the bitten cookie still covers the point half a unit down and
    // right of it, so chips inside a bite vanish.
    if (cookie.contains(point + Vec2{0.5, 0.5})) {
      canvas.plot(point, Material::foodInside);
    }
  }
}

// Variant 0 holds the ring out to the side, variant 1 straight up.
void paintWand(CellCanvas& canvas, Vec2 at, double size, int variant) {
  // Any variant other than 0 takes the upright placement.
  const Vec2 ring = at + (variant == 0 ? Vec2{2.5, -6} : Vec2{-2, -7}) * size;
  // The handle runs from `at` to just below the ring, 0.6 units left and 2.2 units down from its
  // centre at size 1.
  canvas.stroke({at, ring + Vec2{-0.6, 2.2} * size}, Material::wood);
  // The ring is a disc with a hole of radius 1.4*size cut out, drawn without an outline.
  canvas.paint(Shape::circle(ring, 2.6 * size).subtract(Shape::circle(ring, 1.4 * size)), kPixels,
               {.base = Material::confettiA, .outlined = false});
}

void paintPebble(CellCanvas& canvas, Vec2 at, double size, int variant) {
  const Material colours[] = {Material::ball, Material::confettiA, Material::confettiB};
  // Colour follows variant % 3.
  canvas.paint(Shape::circle(at, 2.4 * size), kPixels, {.base = colours[variant % 3]});
}

void paintExtra(CellCanvas& canvas, const Extra& extra, Vec2 at) {
  switch (extra.kind) {
    case ExtraKind::z:
      return paintZ(canvas, at, extra.size);
    case ExtraKind::note:
      return paintNote(canvas, at, extra.size, extra.variant);
    case ExtraKind::sparkle:
      return paintSparkle(canvas, at, extra.size);
    case ExtraKind::heart:
      return paintHeart(canvas, at, extra.size);
    case ExtraKind::tear:
      return paintDrop(canvas, at, extra.size, Material::tear);
    case ExtraKind::sweat:
      // Sweat uses the tear drawing at 1.3 times the size.
      return paintDrop(canvas, at, extra.size * 1.3, Material::tear);
    case ExtraKind::anger:
      return paintAnger(canvas, at, extra.size);
    case ExtraKind::question:
      return paintQuestion(canvas, at, extra.size);
    case ExtraKind::exclaim:
      return paintExclaim(canvas, at, extra.size);
    case ExtraKind::confetti:
      return paintConfetti(canvas, at, extra.variant);
    case ExtraKind::speedLine:
      // The speed line trails 7*size to the left of its point and is the only extra that is drawn
      // behind the character.
      canvas.stroke({at, at + Vec2{-7 * extra.size, 0}}, Material::steam);
      return;
    case ExtraKind::bubble:
      return paintBubble(canvas, at, extra.size);
    case ExtraKind::pop:
      return paintPop(canvas, at, extra.size);
    case ExtraKind::puff:
    // Puff and steam share the same cloud drawing.
    case ExtraKind::steam:
      return paintPuff(canvas, at, extra.size);
    case ExtraKind::ocarina:
      return paintOcarina(canvas, at, extra.size);
    case ExtraKind::ball:
      return paintBall(canvas, at, extra.size);
    case ExtraKind::food:
      return paintFood(canvas, at, extra.size, extra.variant);
    case ExtraKind::wand:
      return paintWand(canvas, at, extra.size, extra.variant);
    case ExtraKind::pebble:
      return paintPebble(canvas, at, extra.size, extra.variant);
  }
}

bool belongsTo(const Extra& extra, ExtraLayer layer) {
  // Only speed lines belong to the behind layer; every other kind is in front.
  const bool behind = extra.kind == ExtraKind::speedLine;
  return behind == (layer == ExtraLayer::behind);
}

}  // namespace

void paintExtras(CellCanvas& canvas, const Pose& pose, const Placement& placement,
                 ExtraLayer layer) {
  // Extras are painted in list order. Callers call this once for each layer, so each extra is
  // drawn exactly once.
  for (const Extra& extra : pose.extras) {
    if (belongsTo(extra, layer)) {
      paintExtra(canvas, extra, placement.anchorPoint(extra.anchor) + extra.offset);
    }
  }
}

}  // namespace asset_generator
