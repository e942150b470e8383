#include "oblin_icon.h"

namespace asset_generator {
namespace {

void paintEars(CellCanvas& canvas, const Affine& units) {
  for (double side : {-1.0, 1.0}) {
    const auto at = [side](double x, double y) { return Vec2{0.5 + side * (x - 0.5), y}; };
    canvas.paint(Shape::polygon({at(0.33, 0.40), at(0.02, 0.24), at(0.33, 0.64)}), units,
                 {.base = Material::body, .shade = Material::bodyShade, .shadeDepth = 1.5});
    canvas.paint(Shape::polygon({at(0.30, 0.45), at(0.11, 0.31), at(0.30, 0.57)}), units,
                 {.base = Material::inner, .outlined = false});
  }
}

void paintSunglasses(CellCanvas& canvas, const Affine& units, int size) {
  canvas.paint(Shape::rect({0.42, 0.465, 0.58, 0.505}), units,
               {.base = Material::outline, .outlined = false});
  for (double x : {0.355, 0.645}) {
    const Shape lens = Shape::ellipse({x, 0.50}, 0.135, 0.095)
                           .intersect(Shape::rect({x - 0.2, 0.44, x + 0.2, 0.7}));
    canvas.paint(lens, units, {.base = Material::glass, .outline = Material::outline});
    canvas.plot(units.apply({x - 0.06, 0.47}) + Vec2{size >= 32 ? 0.5 : 0.0, 0.5},
                Material::glassShine);
    if (size >= 32) {
      canvas.plot(units.apply({x - 0.03, 0.47}) + Vec2{0.5, 0.5}, Material::glassShine);
    }
  }
}

void paintGrin(CellCanvas& canvas, const Affine& units, int size) {
  const Shape mouth =
      Shape::ellipse({0.5, 0.675}, 0.13, 0.11).intersect(Shape::rect({0.3, 0.675, 0.7, 0.9}));
  canvas.paint(mouth, units, {.base = Material::mouth});
  if (size >= 24) {
    canvas.paint(Shape::ellipse({0.5, 0.78}, 0.06, 0.035), units,
                 {.base = Material::tongue, .outlined = false});
  }
  const Vec2 tooth = units.apply({0.55, 0.69});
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
  if (size >= 24) {
    canvas.paint(Shape::ellipse({0.5, 1.04}, 0.27, 0.16), units,
                 {.base = Material::accent, .shade = Material::accentShade, .shadeDepth = 2});
  }
  paintEars(canvas, units);
  canvas.paint(Shape::ellipse({0.5, 0.56}, 0.3, 0.3), units,
               {.base = Material::body,
                .shade = Material::bodyShade,
                .light = Material::bodyLight,
                .shadeDepth = size / 12.0 + 1,
                .lightDepth = size / 20.0 + 0.5});
  if (size >= 32) {
    canvas.paint(Shape::ellipse({0.5, 0.60}, 0.05, 0.04), units,
                 {.base = Material::body, .shade = Material::bodyShade, .shadeDepth = 1});
  }
  paintSunglasses(canvas, units, size);
  paintGrin(canvas, units, size);
  return canvas;
}

}  // namespace asset_generator
