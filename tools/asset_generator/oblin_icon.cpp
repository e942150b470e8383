/*
 * Paints Oblin's head in sunglasses into a square canvas of materials, giving every shape in units
 * of the icon's side and mapping them to pixels with one scaling Affine. layoutFor picks the
 * proportions by size. The painters then run in a fixed order so later shapes cover earlier ones:
 * shoulders, ears, head, nose, glasses, then the grin. Lone pixels such as the lens shine and the
 * tooth are plotted after their shapes, and they gain extra pixels only from 32 pixels up.
 */
#include "oblin_icon.h"

namespace asset_generator {
namespace {

// The proportions of the picture, in units of the icon's side. The smallest sizes get a bigger
// head and plainer glasses, so the few pixels they have still read as Oblin in shades.
struct IconLayout {
  double headY;
  double headRx;
  double headRy;
  double earTip;  // how far out the ear tips reach from the side
  double lensRx;
  double lensRy;
  bool outlinedLenses;
  bool details;  // nose, tongue, shoulders
};

IconLayout layoutFor(int size) {
  // Sizes up to 24 get the bigger, lower head and lenses without outline. Within this branch
  // details stay on only at exactly 24, so a 16 pixel icon draws no shoulders and no tongue.
  if (size <= 24) {
    return {0.58, 0.33, 0.34, 0.0, 0.15, 0.09, false, size >= 24};
  }
  return {0.56, 0.30, 0.30, 0.0, 0.14, 0.10, true, true};
}

// Reflects x about the icon's middle for side -1 and leaves it for side 1. For example, side -1
// and x 0.34 give 0.66.
Vec2 mirrored(double side, double x, double y) {
  return {0.5 + side * (x - 0.5), y};
}

void paintEars(CellCanvas& canvas, const Affine& units, const IconLayout& layout, int size) {
  // The ear coordinates are written for the left ear (side 1 keeps x, so 0.0 is the left edge),
  // and side -1 mirrors them to the right.
  for (double side : {-1.0, 1.0}) {
    const auto at = [side](double x, double y) { return mirrored(side, x, y); };
    const Fill skin{.base = Material::body, .shade = Material::bodyShade, .shadeDepth = 1.5};
    // Small sizes draw one triangle from the head's side out to earTip. Its root sits 0.06 inside
    // the head's edge, so the head ellipse, painted after the ears, covers the join.
    if (size <= 24) {
      const double root = 0.5 - layout.headRx + 0.06;
      canvas.paint(Shape::polygon({at(root, layout.headY - 0.2), at(layout.earTip, 0.22),
                                   at(root, layout.headY + 0.08)}),
                   units, skin);
      continue;
    }
    // Larger sizes use a four-point ear with an inner triangle painted over it, without outline.
    canvas.paint(Shape::polygon({at(0.34, 0.36), at(0.0, 0.2), at(0.04, 0.3), at(0.34, 0.66)}),
                 units, skin);
    canvas.paint(Shape::polygon({at(0.31, 0.43), at(0.1, 0.29), at(0.31, 0.58)}), units,
                 {.base = Material::inner, .outlined = false});
  }
}

void paintSunglasses(CellCanvas& canvas, const Affine& units, const IconLayout& layout, int size) {
  // The glasses sit 0.06 above the head's centre. The thin outline bar between x 0.42 and 0.58 is
  // the bridge across the gap between the lenses.
  const double y = layout.headY - 0.06;
  canvas.paint(Shape::rect({0.42, y - 0.04, 0.58, y - 0.005}), units,
               {.base = Material::outline, .outlined = false});
  for (double side : {-1.0, 1.0}) {
    const double x = 0.5 + side * (layout.lensRx + 0.01);
    // A squarish superellipse (exponent 3) cut by a rectangle that begins 0.6 lensRy above the
    // centre, which flattens the lens's top edge.
    const Shape lens = Shape::superellipse({x, y}, layout.lensRx, layout.lensRy, 3)
                           .intersect(Shape::rect({x - 0.2, y - layout.lensRy * 0.6, x + 0.2, 1}));
    canvas.paint(lens, units, {.base = Material::glass, .outlined = layout.outlinedLenses});
    // The shine is mapped to pixels before plotting, so the second pixel at 32 and up lies exactly
    // two pixels to its right at any size.
    const Vec2 shine = units.apply({x - layout.lensRx * 0.45, y - layout.lensRy * 0.15});
    canvas.plot(shine, Material::glassShine);
    if (size >= 32) {
      canvas.plot(shine + Vec2{2, 0}, Material::glassShine);
    }
  }
}

void paintGrin(CellCanvas& canvas, const Affine& units, const IconLayout& layout, int size) {
  // The rectangle starts at the ellipse's centre, so only the lower half of the ellipse, 0.12
  // below the head's centre, is kept as the mouth.
  const double y = layout.headY + 0.12;
  const Shape mouth =
      Shape::ellipse({0.5, y}, 0.13, 0.11).intersect(Shape::rect({0.3, y, 0.7, y + 0.2}));
  canvas.paint(mouth, units, {.base = Material::mouth, .outlined = size >= 24});
  if (layout.details) {
    canvas.paint(Shape::ellipse({0.5, y + 0.1}, 0.06, 0.035), units,
                 {.base = Material::tongue, .outlined = false});
  }
  // The tooth is a single pixel, which grows into an L of three pixels from 32 up.
  const Vec2 tooth = units.apply({0.56, y + 0.015});
  canvas.plot(tooth, Material::tooth);
  if (size >= 32) {
    canvas.plot(tooth + Vec2{1, 0}, Material::tooth);
    canvas.plot(tooth + Vec2{0, 1}, Material::tooth);
  }
}

}  // namespace

CellCanvas paintOblinIcon(int size) {
  CellCanvas canvas(size, size);
  const Affine units = Affine::scale(size, size);
  const IconLayout layout = layoutFor(size);
  // The shoulders are an ellipse centred below the bottom edge (y 1.04), so only its top shows.
  if (layout.details) {
    canvas.paint(Shape::ellipse({0.5, 1.04}, 0.27, 0.16), units,
                 {.base = Material::accent, .shade = Material::accentShade, .shadeDepth = 2});
  }
  paintEars(canvas, units, layout, size);
  // The shade and light bands widen with size. For example, 48 pixels give shadeDepth 5 and
  // lightDepth 2.9.
  canvas.paint(Shape::ellipse({0.5, layout.headY}, layout.headRx, layout.headRy), units,
               {.base = Material::body,
                .shade = Material::bodyShade,
                .light = Material::bodyLight,
                .shadeDepth = size / 12.0 + 1,
                .lightDepth = size / 20.0 + 0.5});
  // From 32 up, a small shaded ellipse just below the glasses' line forms the nose.
  if (size >= 32) {
    canvas.paint(Shape::ellipse({0.5, layout.headY + 0.04}, 0.05, 0.04), units,
                 {.base = Material::body, .shade = Material::bodyShade, .shadeDepth = 1});
  }
  paintSunglasses(canvas, units, layout, size);
  paintGrin(canvas, units, layout, size);
  return canvas;
}

}  // namespace asset_generator
