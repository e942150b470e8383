/*
 * Rasterises shapes, shadows, images and alpha masks straight into a Surface of premultiplied
 * pixels with alpha in the top byte. Each drawing call maps logical coordinates to device pixels
 * through the current transform (per-axis scale plus translation) and limits drawing to the
 * current pixel clip. It adds the pixels it may change to `_touched` and blends by source-over.
 * Shapes go through coverage objects (rounded rectangle, ring, arc) that give a fraction per
 * pixel, turned into 0–255 weights. save and restore push and pop the whole transform and clip.
 */
#include "toolkit/painting/canvas.h"

#include <algorithm>
#include <cmath>

#include "toolkit/foundation/errors.h"
#include "toolkit/painting/arc_coverage.h"
#include "toolkit/painting/blurred_rrect_mask.h"
#include "toolkit/painting/pixel_blend.h"
#include "toolkit/painting/rrect_coverage.h"

namespace toolkit {
namespace {

// Blurs below a tenth of a pixel change nothing visible; the sharp shape is drawn instead.
constexpr double smallestVisibleSigma = 0.1;

Radius scaled(Radius radius, double sx, double sy) {
  return {radius.x * std::abs(sx), radius.y * std::abs(sy)};
}

// Blends one colour over the surface at every pixel of `bounds`, weighted by `weight(x, y)`.
template <typename Weight>
void blendWeighted(Surface& surface, const PixelRect& bounds, Color color, const Weight& weight) {
  // Premultiplied once for the whole area; each pixel only scales it by its weight.
  const std::uint32_t source = color.premultiplied();
  const bool opaque = color.alpha() == 255;
  for (int y = bounds.top; y < bounds.bottom; ++y) {
    std::uint32_t* row = surface.row(y);
    for (int x = bounds.left; x < bounds.right; ++x) {
      const std::uint32_t w = weight(x, y);
      if (w == 0) {
        continue;
      }
      // Full weight of an opaque colour gives the source itself, so it is stored without blending.
      if (w == 255 && opaque) {
        row[x] = source;
      } else {
        row[x] = pixel_blend::sourceOver(row[x], pixel_blend::scale(source, w));
      }
    }
  }
}

// Blends the colour over pixels [left, right) of a row, all with the same weight.
void blendSpan(std::uint32_t* row, int left, int right, Color color, std::uint32_t weight) {
  if (weight == 0 || left >= right) {
    return;
  }
  const std::uint32_t source = pixel_blend::scale(color.premultiplied(), weight);
  // The scaled colour is still opaque only for an opaque colour at full weight; then it simply
  // overwrites the span.
  if (source >> 24 == 255) {
    std::fill(row + left, row + right, source);
    return;
  }
  for (int x = left; x < right; ++x) {
    row[x] = pixel_blend::sourceOver(row[x], source);
  }
}

// The band between an outer and an inner rounded rectangle: what a stroke covers.
struct RingCoverage {
  const RRectCoverage& outer;
  const RRectCoverage& inner;

  const Rect& bounds() const { return outer.bounds(); }
  // Clamped so that a pixel never gets negative coverage.
  float at(int x, int y) const { return std::max(0.0f, outer.at(x, y) - inner.at(x, y)); }
  // Inside both shapes' solid spans, the ring's coverage is constant. For a row through a stroke's
  // straight sides, outer [10, 90) and inner [12, 88), both at 1, give a span [12, 88) of weight
  // 0. So the interior is skipped and only the two edges are computed per pixel. The max on the
  // right keeps the span from having negative width.
  RRectCoverage::SolidSpan solidSpan(int y) const {
    const auto outside = outer.solidSpan(y);
    const auto inside = inner.solidSpan(y);
    const int left = std::max(outside.left, inside.left);
    return {left, std::max(left, std::min(outside.right, inside.right)),
            std::max(0.0f, outside.value - inside.value)};
  }
};

// Maps device positions along one axis to image pixels: the pixel under each device pixel's
// centre, kept inside the source rectangle and the image.
std::vector<int> sampleIndices(int firstDevice, int endDevice, double deviceStart, double deviceEnd,
                               double sourceStart, double sourceEnd, int imageSize) {
  // Allowed indices: inside both the source rectangle and the image.
  const int low = std::max(0, static_cast<int>(std::floor(sourceStart)));
  const int high = std::min(imageSize, static_cast<int>(std::ceil(sourceEnd))) - 1;
  std::vector<int> indices;
  indices.reserve(static_cast<std::size_t>(std::max(0, endDevice - firstDevice)));
  // Negative when the transform mirrors this axis, so the indices then run backwards.
  const double sourcePerDevice = (sourceEnd - sourceStart) / (deviceEnd - deviceStart);
  for (int d = firstDevice; d < endDevice; ++d) {
    // Mapping device 0..10 onto source 0..5: device pixel 3 gives 0 + 3.5 × 0.5 = 1.75, i.e. image
    // pixel 1.
    const double sourcePosition = sourceStart + (d + 0.5 - deviceStart) * sourcePerDevice;
    indices.push_back(std::clamp(static_cast<int>(std::floor(sourcePosition)), low, high));
  }
  return indices;
}

// The device pixels whose centres lie in [a, b) or [b, a).
std::pair<int, int> centredPixelSpan(double a, double b) {
  const double low = std::min(a, b);
  const double high = std::max(a, b);
  // For a = 2.3 and b = 5.6 this gives pixels 2 to 5, whose centres 2.5 to 5.5 lie in [2.3, 5.6).
  return {PixelRect::toPixel(std::ceil(low - 0.5)), PixelRect::toPixel(std::ceil(high - 0.5))};
}

}  // namespace

Canvas::Canvas(Surface& surface, double devicePixelRatio)
    : _surface(surface), _devicePixelRatio(devicePixelRatio) {
  // The negated comparison also rejects NaN.
  if (!(devicePixelRatio > 0) || !std::isfinite(devicePixelRatio)) {
    throw ArgumentError("Invalid device pixel ratio");
  }
  // Logical units start out mapped to device pixels by the ratio alone.
  _state.transform = {devicePixelRatio, devicePixelRatio, 0, 0};
  // The clip starts as the whole surface; clipRect only narrows it until a restore.
  _state.clip = {0, 0, surface.width(), surface.height()};
}

void Canvas::save() {
  _saved.push_back(_state);
}

void Canvas::restore() {
  if (_saved.empty()) {
    throw StateError("Canvas restore without save");
  }
  _state = _saved.back();
  _saved.pop_back();
}

void Canvas::restoreToCount(int count) {
  // Pops saved states until at most `count` remain, with a negative count treated as 0; a count at
  // or above the current one does nothing.
  while (saveCount() > std::max(0, count)) {
    restore();
  }
}

void Canvas::translate(double dx, double dy) {
  // Offsets are in current logical units: at ratio 2, translate(10, 0) moves the device origin by
  // 20.
  _state.transform.translateX += dx * _state.transform.scaleX;
  _state.transform.translateY += dy * _state.transform.scaleY;
}

void Canvas::scale(double sx, double sy) {
  // The translation is left as is, so scaling happens around the current origin.
  _state.transform.scaleX *= sx;
  _state.transform.scaleY *= sy;
}

double Canvas::deviceScale() const {
  // Only the vertical scale's magnitude is used for stroke widths, hairlines and blur.
  return std::abs(_state.transform.scaleY);
}

Offset Canvas::toDevice(Offset logical) const {
  const Transform& t = _state.transform;
  return {logical.dx * t.scaleX + t.translateX, logical.dy * t.scaleY + t.translateY};
}

Rect Canvas::toDevice(const Rect& logical) const {
  const Offset a = toDevice(logical.topLeft());
  const Offset b = toDevice(Offset{logical.right, logical.bottom});
  // Sorted, so a mirrored axis still gives a rectangle with left ≤ right and top ≤ bottom.
  return {std::min(a.dx, b.dx), std::min(a.dy, b.dy), std::max(a.dx, b.dx), std::max(a.dy, b.dy)};
}

RRect Canvas::toDevice(const RRect& logical) const {
  const double sx = _state.transform.scaleX;
  const double sy = _state.transform.scaleY;
  // A mirrored axis swaps which corners sit left and right (or top and bottom).
  Radius topLeft = logical.topLeft;
  Radius topRight = logical.topRight;
  Radius bottomRight = logical.bottomRight;
  Radius bottomLeft = logical.bottomLeft;
  // When x is mirrored, the logical top-left corner lands on the device's right, so its radius
  // moves with it.
  if (sx < 0) {
    std::swap(topLeft, topRight);
    std::swap(bottomLeft, bottomRight);
  }
  if (sy < 0) {
    std::swap(topLeft, bottomLeft);
    std::swap(topRight, bottomRight);
  }
  // Radii are scaled by magnitudes only, since mirroring was handled by the swaps.
  return {toDevice(logical.rect), scaled(topLeft, sx, sy), scaled(topRight, sx, sy),
          scaled(bottomRight, sx, sy), scaled(bottomLeft, sx, sy)};
}

double Canvas::logicalHairline() const {
  const double scale = deviceScale();
  return scale > 0 ? 1.0 / scale : 0.0;
}

void Canvas::clipRect(const Rect& rect) {
  // Rounded to whole device pixels and intersected, so the clip can only shrink.
  _state.clip = _state.clip.intersect(PixelRect::rounded(toDevice(rect)));
}

template <typename Coverage>
void Canvas::fillCoverage(const Coverage& coverage, Color color) {
  if (color.isTransparent()) {
    return;
  }
  // Only pixels both near the shape and inside the clip are visited.
  const PixelRect bounds = PixelRect::enclosing(coverage.bounds()).intersect(_state.clip);
  _touched = unite(_touched, bounds);
  auto weight = [&](int x, int y) { return pixel_blend::coverageWeight(coverage.at(x, y)); };
  // Chosen at compile time: coverages with solidSpan (rounded rectangles, rings) take the fast
  // path, while arcs are weighted pixel by pixel.
  if constexpr (requires { coverage.solidSpan(0); }) {
    for (int y = bounds.top; y < bounds.bottom; ++y) {
      const auto span = coverage.solidSpan(y);
      // Clamped so that the left part, the solid span and the right part split the row's bounds,
      // with each pixel drawn once.
      const int solidLeft = std::clamp(span.left, bounds.left, bounds.right);
      const int solidRight = std::clamp(span.right, solidLeft, bounds.right);
      blendWeighted(_surface, PixelRect{bounds.left, y, solidLeft, y + 1}, color, weight);
      blendSpan(_surface.row(y), solidLeft, solidRight, color,
                pixel_blend::coverageWeight(span.value));
      blendWeighted(_surface, PixelRect{solidRight, y, bounds.right, y + 1}, color, weight);
    }
  } else {
    blendWeighted(_surface, bounds, color, weight);
  }
}

void Canvas::drawRect(const Rect& rect, const Paint& paint) {
  // A rectangle is drawn as a rounded rectangle with zero radii.
  drawRRect(RRect::fromRectAndRadius(rect, Radius{}), paint);
}

void Canvas::drawRRect(const RRect& rrect, const Paint& paint) {
  if (paint.style == PaintingStyle::stroke) {
    strokeRRect(rrect, paint);
    return;
  }
  const RRectCoverage shape(toDevice(rrect));
  if (shape.isEmpty()) {
    return;
  }
  fillCoverage(shape, paint.color);
}

void Canvas::strokeRRect(const RRect& rrect, const Paint& paint) {
  // A stroke width of 0 means one device pixel. The stroke is centred on the outline: half its
  // width is added outside and half taken away inside.
  const double halfWidth = (paint.strokeWidth > 0 ? paint.strokeWidth : logicalHairline()) / 2;
  const RRectCoverage outer(toDevice(rrect.inflate(halfWidth)));
  const RRect innerShape = rrect.deflate(halfWidth);
  if (outer.isEmpty()) {
    return;
  }
  // When the stroke is at least as wide as the shape, nothing is left inside and the whole outer
  // shape is filled.
  if (innerShape.rect.isEmpty()) {
    fillCoverage(outer, paint.color);
    return;
  }
  const RRectCoverage inner(toDevice(innerShape));
  fillCoverage(RingCoverage{outer, inner}, paint.color);
}

void Canvas::drawArc(const Rect& oval, double startAngle, double sweepAngle, const Paint& paint) {
  const Transform& t = _state.transform;
  const Offset center = toDevice(oval.center());
  // Half the shorter device side, so an oval that is not square is drawn as a circle.
  const double radius =
      std::min(std::abs(oval.width() * t.scaleX), std::abs(oval.height() * t.scaleY)) / 2;
  // The arc runs clockwise from `low` to `high`; in device space a mirrored axis reverses the
  // direction, so there it runs clockwise from the image of `high`.
  const double low = std::min(startAngle, startAngle + sweepAngle);
  const double high = std::max(startAngle, startAngle + sweepAngle);
  auto mapAngle = [&](double angle) {
    return std::atan2(std::copysign(1.0, t.scaleY) * std::sin(angle),
                      std::copysign(1.0, t.scaleX) * std::cos(angle));
  };
  // Mirrored only when exactly one axis is flipped; flipping both is a half turn and keeps the
  // direction.
  const bool mirrored = (t.scaleX < 0) != (t.scaleY < 0);
  // With x mirrored, start 0 and sweep π/2: low maps to π and high to π/2. The device arc starts
  // at π/2 and runs clockwise to π, which is the mirrored quarter.
  const double deviceStart = mirrored ? mapAngle(high) : mapAngle(low);
  double innerRadius = 0;
  double outerRadius = radius;
  if (paint.style == PaintingStyle::stroke) {
    // The width is scaled into device pixels; a width of 0 means one device pixel.
    const double halfWidth = (paint.strokeWidth > 0 ? paint.strokeWidth * deviceScale() : 1.0) / 2;
    innerRadius = radius - halfWidth;
    outerRadius = radius + halfWidth;
  }
  // Direction is already handled by the start, so only the magnitude of the sweep is passed.
  const ArcCoverage arc(center, innerRadius, outerRadius, deviceStart, std::abs(sweepAngle));
  fillCoverage(arc, paint.color);
}

void Canvas::drawBoxShadow(const RRect& rrect, const BoxShadow& shadow) {
  paintBoxShadow(rrect, shadow, nullptr);
}

void Canvas::drawBoxShadow(const RRect& rrect, const BoxShadow& shadow, BoxShadowCache& cache) {
  paintBoxShadow(rrect, shadow, &cache);
}

void Canvas::paintBoxShadow(const RRect& rrect, const BoxShadow& shadow, BoxShadowCache* cache) {
  if (shadow.color.isTransparent()) {
    return;
  }
  // Spread and offset are applied in logical units before mapping to device pixels.
  const RRect deviceShape = toDevice(rrect.inflate(shadow.spreadRadius).shift(shadow.offset));
  const RRectCoverage shape(deviceShape);
  if (shape.isEmpty()) {
    return;
  }
  const double sigma = shadow.blurSigma() * deviceScale();
  // A blur too small to see is drawn as the sharp shape.
  if (sigma < smallestVisibleSigma) {
    fillCoverage(shape, shadow.color);
    return;
  }
  // Only what can reach the clip is rasterised and blurred.
  const int reach = BlurredRRectMask::reach(sigma);
  // Pixels outside the clip but within reach of it still feed the blur of the pixels inside it. So
  // the area is limited to the clip grown by reach, not to the clip itself.
  const PixelRect area =
      PixelRect::enclosing(shape.bounds()).inflate(reach).intersect(_state.clip.inflate(reach));
  // Only pixels inside the clip are sampled and blended.
  const PixelRect visible = area.intersect(_state.clip);
  if (area.isEmpty() || visible.isEmpty()) {
    return;
  }
  // Weights are computed row by row over the visible pixels only, in the layout that blending
  // reads back.
  const auto weightsOf = [&] {
    const BlurredRRectMask mask(deviceShape, sigma, area);
    std::vector<float> coverage(static_cast<std::size_t>(visible.width()));
    std::vector<std::uint8_t> weights(static_cast<std::size_t>(visible.width()) *
                                      static_cast<std::size_t>(visible.height()));
    for (int y = visible.top; y < visible.bottom; ++y) {
      mask.sampleRow(y, visible.left, visible.right, coverage.data());
      std::uint8_t* row =
          weights.data() + static_cast<std::size_t>(y - visible.top) * visible.width();
      for (int x = 0; x < visible.width(); ++x) {
        row[x] = static_cast<std::uint8_t>(pixel_blend::coverageWeight(coverage[x]));
      }
    }
    return weights;
  };
  std::vector<std::uint8_t> uncached;
  const std::vector<std::uint8_t>* weights = nullptr;
  if (cache != nullptr) {
    // Kept relative to the device pixel of the shape's corner, so a move by whole pixels reuses.
    const int originX = PixelRect::toPixel(std::floor(deviceShape.rect.left));
    const int originY = PixelRect::toPixel(std::floor(deviceShape.rect.top));
    const auto relative = [&](const PixelRect& r) {
      return PixelRect{r.left - originX, r.top - originY, r.right - originX, r.bottom - originY};
    };
    BoxShadowCache::Key key{
        deviceShape.shift({-static_cast<double>(originX), -static_cast<double>(originY)}), sigma,
        relative(area), relative(visible)};
    weights = cache->find(key);
    if (weights == nullptr) {
      // The cache keeps a single entry, so storing drops any earlier shadow; find then returns the
      // vector the cache now holds.
      cache->store(key, weightsOf());
      weights = cache->find(key);
    }
  } else {
    uncached = weightsOf();
    // Without a cache the weights live only for this call.
    weights = &uncached;
  }
  _touched = unite(_touched, visible);
  const std::uint8_t* data = weights->data();
  const int stride = visible.width();
  // Weights are read relative to the visible rectangle's top-left corner.
  blendWeighted(_surface, visible, shadow.color, [&](int x, int y) {
    return std::uint32_t{
        data[static_cast<std::size_t>(y - visible.top) * stride + (x - visible.left)]};
  });
}

void Canvas::drawImageRect(const Image& image, const Rect& source, const Rect& destination,
                           const Paint& paint) {
  // Only the paint's alpha is used, as an overall opacity.
  const std::uint32_t opacity = paint.color.alpha();
  if (opacity == 0 || source.isEmpty() || destination.isEmpty() || image.width() == 0 ||
      image.height() == 0) {
    return;
  }
  // Only used to skip a source lying wholly off the image; per pixel, sampleIndices clamps into
  // it.
  const Rect visibleSource = source.intersect(Rect::fromLTWH(0, 0, image.width(), image.height()));
  if (visibleSource.isEmpty()) {
    return;
  }
  // Unsorted device corners: a mirrored transform maps the source's left edge to the right.
  const Offset start = toDevice(destination.topLeft());
  const Offset end = toDevice(Offset{destination.right, destination.bottom});
  // Each device pixel is drawn when its centre lies inside the mapped destination.
  const auto [left, right] = centredPixelSpan(start.dx, end.dx);
  const auto [top, bottom] = centredPixelSpan(start.dy, end.dy);
  const PixelRect area = PixelRect{left, top, right, bottom}.intersect(_state.clip);
  if (area.isEmpty()) {
    return;
  }
  _touched = unite(_touched, area);
  // Source indices are worked out once per device column and once per row, not per pixel.
  const std::vector<int> columns = sampleIndices(area.left, area.right, start.dx, end.dx,
                                                 source.left, source.right, image.width());
  const std::vector<int> rows = sampleIndices(area.top, area.bottom, start.dy, end.dy, source.top,
                                              source.bottom, image.height());
  for (int y = area.top; y < area.bottom; ++y) {
    std::uint32_t* out = _surface.row(y);
    const Image::Row in = image.row(rows[y - area.top]);
    for (int x = area.left; x < area.right; ++x) {
      std::uint32_t pixel = in[columns[x - area.left]];
      // Source-over with a transparent pixel leaves the target as it is.
      if (pixel == 0) {
        continue;
      }
      if (opacity != 255) {
        // The premultiplied pixel is scaled as a whole, so colour and alpha fade together.
        pixel = pixel_blend::scale(pixel, opacity);
      }
      out[x] = pixel_blend::sourceOver(out[x], pixel);
    }
  }
}

void Canvas::drawAlphaMask(const AlphaMask& mask, Offset anchor, Color color) {
  if (color.isTransparent() || mask.width <= 0 || mask.height <= 0) {
    return;
  }
  const Offset device = toDevice(anchor);
  // The anchor is rounded to a whole device pixel, then the mask's offset is added: an anchor at
  // 12.6 with left −1 puts the mask's first column at 12.
  const int originX = PixelRect::toPixel(std::round(device.dx)) + mask.left;
  const int originY = PixelRect::toPixel(std::round(device.dy)) + mask.top;
  const PixelRect area =
      PixelRect{originX, originY, originX + mask.width, originY + mask.height}.intersect(
          _state.clip);
  _touched = unite(_touched, area);
  // Mask coordinates are relative to the origin; the clipped area keeps them within the mask.
  blendWeighted(_surface, area, color,
                [&](int x, int y) { return std::uint32_t{mask.at(x - originX, y - originY)}; });
}

}  // namespace toolkit
