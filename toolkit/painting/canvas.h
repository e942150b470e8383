#pragma once

#include <vector>

#include "toolkit/foundation/color.h"
#include "toolkit/foundation/geometry.h"
#include "toolkit/painting/alpha_mask.h"
#include "toolkit/painting/box_shadow.h"
#include "toolkit/painting/box_shadow_cache.h"
#include "toolkit/painting/image.h"
#include "toolkit/painting/paint.h"
#include "toolkit/painting/pixel_rect.h"
#include "toolkit/painting/surface.h"

namespace toolkit {

// Draws into a surface in logical pixels. The canvas starts scaled by the device pixel ratio, so
// paint code works in logical units while every shape is rasterised at physical resolution with
// anti-aliased edges. Everything composites source-over on premultiplied pixels. The transform
// is a scale and a translation; clips are axis-aligned rectangles snapped to whole device pixels.
class Canvas {
 public:
  explicit Canvas(Surface& surface, double devicePixelRatio = 1.0);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  double devicePixelRatio() const { return _devicePixelRatio; }
  Surface& surface() { return _surface; }

  // Saves the transform and the clip; `restore` brings back the last saved ones.
  void save();
  // Fails with a state error "Canvas restore without save" when nothing is saved.
  void restore();
  // How many saves are outstanding; `restoreToCount` restores until that many remain.
  int saveCount() const { return static_cast<int>(_saved.size()); }
  void restoreToCount(int count);

  void translate(double dx, double dy);
  void scale(double sx, double sy);
  void scale(double factor) { scale(factor, factor); }
  // Device pixels per logical unit under the current transform (vertically, should the two
  // axes differ); glyphs are rasterised at font size × `deviceScale()`.
  double deviceScale() const;
  Offset toDevice(Offset logical) const;
  Rect toDevice(const Rect& logical) const;

  // Narrows the clip to the rectangle (its edges rounded to the nearest device pixel).
  void clipRect(const Rect& rect);
  // The clip in device pixels.
  PixelRect deviceClip() const { return _state.clip; }
  // The device pixels that drawing on this canvas may have changed so far.
  const PixelRect& touchedBounds() const { return _touched; }

  void drawRect(const Rect& rect, const Paint& paint);
  void drawRRect(const RRect& rrect, const Paint& paint);
  // An arc of the circle inscribed in `oval` (centred, diameter the smaller side). A stroke draws
  // the ring segment; a fill draws the pie slice. Angles in radians, clockwise from 3 o'clock.
  void drawArc(const Rect& oval, double startAngle, double sweepAngle, const Paint& paint);
  // The shadow of a box shaped `rrect`; the box itself is not drawn.
  void drawBoxShadow(const RRect& rrect, const BoxShadow& shadow);
  // The same, blended from `cache` when it holds this shadow at this size, device scale,
  // fraction of a device pixel and visible part; otherwise rasterised and kept in it. The pixels
  // are those the uncached form draws.
  void drawBoxShadow(const RRect& rrect, const BoxShadow& shadow, BoxShadowCache& cache);
  // Draws the `source` part of the image (image pixels) scaled into `destination` with
  // nearest-neighbour sampling: each device pixel whose centre lies inside the destination takes
  // the image pixel under it. The paint's alpha is the opacity.
  void drawImageRect(const Image& image, const Rect& source, const Rect& destination,
                     const Paint& paint);
  // Draws a device-resolution mask in the colour; its origin sits at `anchor`'s device pixel.
  void drawAlphaMask(const AlphaMask& mask, Offset anchor, Color color);

 private:
  struct Transform {
    double scaleX = 1;
    double scaleY = 1;
    double translateX = 0;
    double translateY = 0;
  };
  struct State {
    Transform transform;
    PixelRect clip;
  };

  RRect toDevice(const RRect& logical) const;
  // The logical width of one device pixel, what a hairline stroke is wide.
  double logicalHairline() const;
  // Blends the colour by a shape's coverage (`bounds()` and `at(x, y)`, and `solidSpan(y)` where
  // the shape has rows of equal coverage) over the pixels inside the clip.
  template <typename Coverage>
  void fillCoverage(const Coverage& coverage, Color color);
  void strokeRRect(const RRect& rrect, const Paint& paint);
  void paintBoxShadow(const RRect& rrect, const BoxShadow& shadow, BoxShadowCache* cache);

  Surface& _surface;
  double _devicePixelRatio;
  State _state;
  std::vector<State> _saved;
  PixelRect _touched;
};

}  // namespace toolkit
