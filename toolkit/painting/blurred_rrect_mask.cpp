/*
 * Builds the blurred coverage of a rounded rectangle over an area in steps. The shape is sampled
 * once per grid cell of `_cellSize` device pixels. The grid is blurred by what remains of sigma
 * after the cell's own averaging, then padded with a border of zeros. sampleRow reads it back per
 * device pixel by bilinear interpolation of four cells. Column positions are worked out once in
 * the constructor; each sampleRow call works out only its row.
 */
#include "toolkit/painting/blurred_rrect_mask.h"

#include <algorithm>
#include <cmath>

#include "toolkit/painting/gaussian_blur.h"
#include "toolkit/painting/rrect_coverage.h"

namespace toolkit {
namespace {

constexpr double cellsPerSigma = 2.0;
constexpr int largestCellSize = 8;

Radius shrunk(Radius radius, double factor) {
  return {radius.x / factor, radius.y / factor};
}

}  // namespace

int BlurredRRectMask::reach(double sigma) {
  // Three standard deviations, rounded up, plus one pixel: sigma 2 gives 7.
  return static_cast<int>(std::ceil(3 * sigma)) + 1;
}

BlurredRRectMask::BlurredRRectMask(const RRect& deviceRRect, double sigma, const PixelRect& area)
    : _area(area) {
  // Half of sigma in whole pixels, kept within 1 to 8. Sigma 1 gives 1, sigma 10 gives 5, sigma 40
  // gives 8.
  _cellSize = std::clamp(static_cast<int>(sigma / cellsPerSigma), 1, largestCellSize);
  // Rounded up, so a partial cell at the edge still counts: a width of 21 with cells of 5 gives 5
  // columns.
  const int columns = (area.width() + _cellSize - 1) / _cellSize;
  const int rows = (area.height() + _cellSize - 1) / _cellSize;

  // The shape on the grid: one cell per `_cellSize` device pixels, from the area's corner.
  const double size = _cellSize;
  const Rect& r = deviceRRect.rect;
  // Positions and radii are divided by the cell size, so one grid unit is one cell.
  const RRect onGrid{{(r.left - area.left) / size, (r.top - area.top) / size,
                      (r.right - area.left) / size, (r.bottom - area.top) / size},
                     shrunk(deviceRRect.topLeft, size),
                     shrunk(deviceRRect.topRight, size),
                     shrunk(deviceRRect.bottomRight, size),
                     shrunk(deviceRRect.bottomLeft, size)};
  const RRectCoverage shape(onGrid);
  std::vector<float> grid(static_cast<std::size_t>(columns) * rows);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      grid[static_cast<std::size_t>(row) * columns + column] = shape.at(column, row);
    }
  }
  // Averaging over a cell already blurred by a box of the cell's width (variance size² / 12).
  const double remainingVariance = std::max(0.0, sigma * sigma - size * size / 12);
  // The remaining deviation is converted from device pixels to cells: about 9.9 / 5 ≈ 1.98 in the
  // example above.
  gaussianBlur(grid, columns, rows, std::sqrt(remainingVariance) / size);

  _paddedColumns = columns + 2;
  // Two more rows and columns than the grid; the blurred values are copied in starting at padded
  // row 1, column 1.
  _cells.assign(static_cast<std::size_t>(_paddedColumns) * (rows + 2), 0.0f);
  for (int row = 0; row < rows; ++row) {
    std::copy_n(grid.begin() + static_cast<std::ptrdiff_t>(row) * columns, columns,
                _cells.begin() + static_cast<std::ptrdiff_t>(row + 1) * _paddedColumns + 1);
  }
  for (int x = area.left; x < area.right; ++x) {
    // One sample for each device column of the area, indexed by its distance from `area.left`.
    _columnSamples.push_back(sampleAlong(x, area.left));
  }
}

// Cell centres sit at (i + 0.5) × size from the area's corner; a pixel inside the area lies
// between the centres of padded cells index and index + 1.
BlurredRRectMask::Sample BlurredRRectMask::sampleAlong(int devicePosition, int areaStart) const {
  // With cells of 4 from 0, pixel 5 gives 5.5 / 4 − 0.5 = 0.875, i.e. index 1 and weight 0.875
  // between the first two cells. Pixel 0 gives −0.375, i.e. index 0 (the zero padding) and weight
  // 0.625, so coverage fades toward the area's edge.
  const double position = (devicePosition + 0.5 - areaStart) / _cellSize - 0.5;
  const double first = std::floor(position);
  return {static_cast<int>(first) + 1, static_cast<float>(position - first)};
}

void BlurredRRectMask::sampleRow(int y, int left, int right, float* coverage) const {
  const Sample rowSample = sampleAlong(y, _area.top);
  // Row `index` of the padded grid and the one below it bracket this device row.
  const float* upper = _cells.data() + static_cast<std::size_t>(rowSample.index) * _paddedColumns;
  const float* lower = upper + _paddedColumns;
  for (int x = left; x < right; ++x) {
    const Sample& column = _columnSamples[static_cast<std::size_t>(x - _area.left)];
    const float* a = upper + column.index;
    const float* b = lower + column.index;
    // Blends horizontally within each of the two rows, then vertically between them.
    const float top = a[0] + (a[1] - a[0]) * column.weight;
    const float bottom = b[0] + (b[1] - b[0]) * column.weight;
    coverage[x - left] = top + (bottom - top) * rowSample.weight;
  }
}

}  // namespace toolkit
