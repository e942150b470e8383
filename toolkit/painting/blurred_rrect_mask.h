#pragma once

#include <vector>

#include "toolkit/foundation/geometry.h"
#include "toolkit/painting/pixel_rect.h"

namespace toolkit {

// The coverage of a rounded rectangle blurred by a Gaussian, over an area of device pixels. A
// wide blur is computed on a coarser grid (at least two grid cells per standard deviation) and
// sampled back bilinearly: the result is smooth at any resolution, and a bubble's shadow at
// device pixel ratio 2 costs a fraction of a full-resolution blur.
class BlurredRRectMask {
 public:
  // `deviceRRect` and `sigma` are in device pixels; the mask covers `area`.
  BlurredRRectMask(const RRect& deviceRRect, double sigma, const PixelRect& area);

  // Coverage in [0, 1] of the device pixels [left, right) of row y, all inside the area.
  void sampleRow(int y, int left, int right, float* coverage) const;
  // Device pixels beyond the shape's bounds that the blur still reaches.
  static int reach(double sigma);

 private:
  struct Sample {
    int index = 0;  // the first of the two grid cells to blend, counting the padding
    float weight = 0;
  };
  Sample sampleAlong(int devicePosition, int areaStart) const;

  PixelRect _area;
  int _cellSize = 1;
  // The blurred grid with one cell of zeros around it, so that sampling needs no bounds checks.
  int _paddedColumns = 0;
  std::vector<float> _cells;
  std::vector<Sample> _columnSamples;
};

}  // namespace toolkit
