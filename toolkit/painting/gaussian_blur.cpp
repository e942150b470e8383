#include "toolkit/painting/gaussian_blur.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace toolkit {
namespace {

constexpr int passCount = 3;
// Below this the three boxes are too coarse (one of width 3 and two of width 1 at σ = 1), and a
// true kernel is short enough to be cheap.
constexpr double smallestBoxSigma = 2.0;

// Radii of three box blurs whose succession has the variance of the Gaussian: boxes of the odd
// widths w and w + 2, chosen so that the sum of their variances (w² − 1) / 12 matches σ².
std::array<int, passCount> boxRadii(double sigma) {
  const double variance = sigma * sigma;
  const double idealWidth = std::sqrt(12 * variance / passCount + 1);
  int lower = static_cast<int>(std::floor(idealWidth));
  if (lower % 2 == 0) {
    --lower;
  }
  const int upper = lower + 2;
  const double lowerCount =
      (12 * variance - passCount * lower * lower - 4.0 * passCount * lower - 3.0 * passCount) /
      (-4.0 * lower - 4);
  const int smallBoxes = static_cast<int>(std::lround(lowerCount));
  std::array<int, passCount> radii{};
  for (int i = 0; i < passCount; ++i) {
    radii[i] = ((i < smallBoxes ? lower : upper) - 1) / 2;
  }
  return radii;
}

void boxBlurRows(const std::vector<float>& from, std::vector<float>& to, int width, int height,
                 int radius) {
  const float scale = 1.0f / static_cast<float>(2 * radius + 1);
  for (int y = 0; y < height; ++y) {
    const float* in = from.data() + static_cast<std::size_t>(y) * width;
    float* out = to.data() + static_cast<std::size_t>(y) * width;
    float sum = 0;
    for (int x = 0; x < std::min(radius, width); ++x) {
      sum += in[x];
    }
    for (int x = 0; x < width; ++x) {
      if (x + radius < width) {
        sum += in[x + radius];
      }
      out[x] = sum * scale;
      if (x - radius >= 0) {
        sum -= in[x - radius];
      }
    }
  }
}

// Runs down all columns at once, one running sum per column, so memory is read row by row.
void boxBlurColumns(const std::vector<float>& from, std::vector<float>& to, int width, int height,
                    int radius) {
  const float scale = 1.0f / static_cast<float>(2 * radius + 1);
  std::vector<float> sums(static_cast<std::size_t>(width), 0.0f);
  auto addRow = [&](int y, float sign) {
    const float* in = from.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      sums[x] += sign * in[x];
    }
  };
  for (int y = 0; y < std::min(radius, height); ++y) {
    addRow(y, 1.0f);
  }
  for (int y = 0; y < height; ++y) {
    if (y + radius < height) {
      addRow(y + radius, 1.0f);
    }
    float* out = to.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      out[x] = std::max(0.0f, sums[x] * scale);
    }
    if (y - radius >= 0) {
      addRow(y - radius, -1.0f);
    }
  }
}

std::vector<float> gaussianKernel(double sigma) {
  const int radius = static_cast<int>(std::ceil(3 * sigma));
  std::vector<float> kernel(static_cast<std::size_t>(2 * radius + 1));
  double sum = 0;
  for (int i = -radius; i <= radius; ++i) {
    const double weight = std::exp(-(i * i) / (2 * sigma * sigma));
    kernel[i + radius] = static_cast<float>(weight);
    sum += weight;
  }
  for (float& weight : kernel) {
    weight = static_cast<float>(weight / sum);
  }
  return kernel;
}

// Convolves with the kernel along rows or along columns.
void convolve(const std::vector<float>& from, std::vector<float>& to, int width, int height,
              const std::vector<float>& kernel, bool alongRows) {
  const int radius = static_cast<int>(kernel.size() / 2);
  const int length = alongRows ? width : height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int position = alongRows ? x : y;
      const int low = std::max(-radius, -position);
      const int high = std::min(radius, length - 1 - position);
      float sum = 0;
      for (int i = low; i <= high; ++i) {
        const int sx = alongRows ? x + i : x;
        const int sy = alongRows ? y : y + i;
        sum += kernel[i + radius] * from[static_cast<std::size_t>(sy) * width + sx];
      }
      to[static_cast<std::size_t>(y) * width + x] = sum;
    }
  }
}

}  // namespace

void gaussianBlur(std::vector<float>& values, int width, int height, double sigma) {
  if (width <= 0 || height <= 0 || !(sigma > 0)) {
    return;
  }
  std::vector<float> scratch(values.size());
  if (sigma < smallestBoxSigma) {
    const std::vector<float> kernel = gaussianKernel(sigma);
    convolve(values, scratch, width, height, kernel, true);
    convolve(scratch, values, width, height, kernel, false);
    return;
  }
  for (int radius : boxRadii(sigma)) {
    if (radius <= 0) {
      continue;
    }
    boxBlurRows(values, scratch, width, height, radius);
    boxBlurColumns(scratch, values, width, height, radius);
  }
}

}  // namespace toolkit
