#pragma once

#include <cstdint>
#include <vector>

#include "geometry.h"
#include "material.h"
#include "shape.h"

namespace asset_generator {

// One pixel of a frame in materials: what it is made of, and where it lies in the coordinates of
// the part that drew it (so that a variant's pattern moves with the part).
struct Cell {
  Material material = Material::none;
  std::int8_t u = 0;
  std::int8_t v = 0;
};

// How a shape is filled: a base material, an optional shaded crescent away from the light (which
// falls from the top left), an optional lit rim towards it, and a one-pixel outline.
struct Fill {
  Material base = Material::body;
  Material shade = Material::none;
  Material light = Material::none;
  // A pixel is shaded when the point this far towards the bottom right lies outside the shape,
  // and lit when the point this far towards the top left does.
  double shadeDepth = 2.5;
  double lightDepth = 1.5;
  bool outlined = true;
  Material outline = Material::outline;
  // Pattern coordinates are the part's own coordinates less this origin.
  Vec2 patternOrigin{};
};

// A frame drawn in materials, painted shape by shape, later parts over earlier ones.
class CellCanvas {
 public:
  CellCanvas(int width, int height);

  int width() const { return _width; }
  int height() const { return _height; }
  const Cell& at(int x, int y) const { return _cells[index(x, y)]; }
  bool isEmpty() const;

  // Paints `shape`, given in a part's coordinates that `toFrame` maps to pixels.
  void paint(const Shape& shape, const Affine& toFrame, const Fill& fill);
  // Sets the pixel under `framePoint`.
  void plot(Vec2 framePoint, Material material);
  // A one-pixel line through the points, in pixels.
  void stroke(const std::vector<Vec2>& framePoints, Material material);
  // Gives every cell of `material` that touches an empty pixel (four-neighbourhood) the
  // material `edge`: outlines for things drawn with strokes only.
  void outlineAround(Material material, Material edge);

  CellCanvas mirrored() const;

 private:
  std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * _width + x; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }

  int _width;
  int _height;
  std::vector<Cell> _cells;
};

}  // namespace asset_generator
