/*
 * Rasterises shapes into a grid of material cells. paint samples each pixel centre through the
 * inverse transform, then sorts member pixels into outline, shade, light or base and records
 * pattern coordinates. plot and stroke set single cells, while outlineAround and mirrored rework
 * the whole grid. Cells are stored row by row in one vector, and later calls overwrite earlier
 * ones.
 */
#include "cell_canvas.h"

#include <algorithm>
#include <cmath>

namespace asset_generator {
namespace {

// Rounds to the nearest integer and clamps to the int8 range, so points more than 127 units from
// the pattern origin all get the edge value.
std::int8_t patternCoordinate(double value) {
  return static_cast<std::int8_t>(std::clamp(std::lround(value), -127L, 127L));
}

}  // namespace

CellCanvas::CellCanvas(int width, int height)
    : _width(width), _height(height), _cells(static_cast<std::size_t>(width) * height) {}

bool CellCanvas::isEmpty() const {
  return std::all_of(_cells.begin(), _cells.end(),
                     [](const Cell& cell) { return cell.material == Material::none; });
}

void CellCanvas::paint(const Shape& shape, const Affine& toFrame, const Fill& fill) {
  const Affine toLocal = toFrame.inverse();
  const Box box = toFrame.map(shape.bounds());
  // The mapped bounds are widened by one pixel on each side and clipped to the canvas; a shape
  // wholly off the canvas leaves left > right or top > bottom and paints nothing.
  const int left = std::max(0, static_cast<int>(std::floor(box.left)) - 1);
  const int top = std::max(0, static_cast<int>(std::floor(box.top)) - 1);
  const int right = std::min(_width - 1, static_cast<int>(std::ceil(box.right)) + 1);
  const int bottom = std::min(_height - 1, static_cast<int>(std::ceil(box.bottom)) + 1);
  if (left > right || top > bottom) {
    return;
  }
  // Membership over the box with a one-pixel margin, so the outline test sees every neighbour.
  const int gridWidth = right - left + 3;
  const int gridHeight = bottom - top + 3;
  std::vector<char> member(static_cast<std::size_t>(gridWidth) * gridHeight, 0);
  // Samples at pixel centres: pixel (3, 4) tests the local point that the frame point (3.5, 4.5)
  // maps to.
  const auto localOf = [&](int x, int y) { return toLocal.apply({x + 0.5, y + 0.5}); };
  for (int y = top - 1; y <= bottom + 1; ++y) {
    for (int x = left - 1; x <= right + 1; ++x) {
      member[static_cast<std::size_t>(y - top + 1) * gridWidth + (x - left + 1)] =
          shape.contains(localOf(x, y)) ? 1 : 0;
    }
  }
  const auto isMember = [&](int x, int y) {
    return member[static_cast<std::size_t>(y - top + 1) * gridWidth + (x - left + 1)] != 0;
  };
  // The light and shade tests step in frame pixels, so they keep their width under scaling.
  const Vec2 shadeStep = toLocal.apply({fill.shadeDepth, fill.shadeDepth}) - toLocal.apply({0, 0});
  const Vec2 lightStep = toLocal.apply({fill.lightDepth, fill.lightDepth}) - toLocal.apply({0, 0});
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (!isMember(x, y)) {
        continue;
      }
      const Vec2 local = localOf(x, y);
      Material material = fill.base;
      // Edge tests read the margin grid, so pixels on the box border still see neighbours just
      // outside it. The outline takes precedence over shade, and shade over light.
      const bool edge =
          !isMember(x - 1, y) || !isMember(x + 1, y) || !isMember(x, y - 1) || !isMember(x, y + 1);
      if (fill.outlined && edge) {
        material = fill.outline;
      } else if (fill.shade != Material::none && !shape.contains(local + shadeStep)) {
        material = fill.shade;
      } else if (fill.light != Material::none && !shape.contains(local - lightStep)) {
        material = fill.light;
      }
      Cell& cell = _cells[index(x, y)];
      cell.material = material;
      // Pattern coordinates are in the part's local units, not in pixels, so they follow the part
      // when it is scaled or moved.
      cell.u = patternCoordinate(local.x - fill.patternOrigin.x);
      cell.v = patternCoordinate(local.y - fill.patternOrigin.y);
    }
  }
}

void CellCanvas::plot(Vec2 framePoint, Material material) {
  const int x = static_cast<int>(std::floor(framePoint.x));
  const int y = static_cast<int>(std::floor(framePoint.y));
  if (inside(x, y)) {
    _cells[index(x, y)] = Cell{material, 0, 0};
  }
}

void CellCanvas::stroke(const std::vector<Vec2>& framePoints, Material material) {
  // A single point is plotted on its own because the segment loop needs two; an empty list draws
  // nothing.
  if (framePoints.size() == 1) {
    plot(framePoints.front(), material);
  }
  for (std::size_t i = 1; i < framePoints.size(); ++i) {
    const Vec2 from = framePoints[i - 1];
    const Vec2 to = framePoints[i];
    const Vec2 along = to - from;
    // Two samples per pixel along the longer axis: a segment 3 across and 1 down gives 6 steps and
    // 7 plotted points. A zero-length segment plots its start once.
    const int steps =
        static_cast<int>(std::ceil(std::max(std::abs(along.x), std::abs(along.y)) * 2));
    for (int step = 0; step <= steps; ++step) {
      plot(steps == 0 ? from : from + along * (static_cast<double>(step) / steps), material);
    }
  }
}

void CellCanvas::outlineAround(Material material, Material edge) {
  // Reads the old cells while writing into a copy, so edge cells added in this pass never count as
  // material for their neighbours.
  std::vector<Cell> result = _cells;
  for (int y = 0; y < _height; ++y) {
    for (int x = 0; x < _width; ++x) {
      // Only empty cells change: each empty pixel with a four-neighbour of `material` becomes
      // `edge`, so the outline grows outside the drawing.
      if (_cells[index(x, y)].material != Material::none) {
        continue;
      }
      const bool touches = (inside(x - 1, y) && at(x - 1, y).material == material) ||
                           (inside(x + 1, y) && at(x + 1, y).material == material) ||
                           (inside(x, y - 1) && at(x, y - 1).material == material) ||
                           (inside(x, y + 1) && at(x, y + 1).material == material);
      if (touches) {
        result[index(x, y)] = Cell{edge, 0, 0};
      }
    }
  }
  _cells = std::move(result);
}

CellCanvas CellCanvas::mirrored() const {
  CellCanvas result(_width, _height);
  for (int y = 0; y < _height; ++y) {
    for (int x = 0; x < _width; ++x) {
      // Flips each row horizontally; pattern coordinates are copied unchanged.
      result._cells[index(_width - 1 - x, y)] = at(x, y);
    }
  }
  return result;
}

}  // namespace asset_generator
