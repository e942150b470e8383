/*
 * Tests BoxShadowCache. Drawing a box shadow through the cache must give exactly the same pixels
 * as drawing it uncached, and rasterizations() counts how often the cache blurred anew. The blur
 * is reused for an unchanged box, for a move by whole device pixels, and for a change of colour.
 * Any other change blurs again, and a shadow wholly outside the clip is never blurred. The helpers
 * draw onto a fresh square surface, optionally clipped, at a given device pixel ratio.
 */
#include "toolkit/painting/box_shadow_cache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "toolkit/painting/canvas.h"
#include "toolkit/painting/surface_comparison.h"

namespace toolkit {
namespace {

// The shadow used by most cases: offset 4 down with a blur radius of 12.
const BoxShadow kShadow{Color(0x40000000), Offset{0, 4}, 12, 0};

RRect bubbleAt(double left, double top, double width = 120, double height = 50) {
  // Defaults to a 120 × 50 box with corners of radius 18.
  return RRect::fromRectAndRadius(Rect::fromLTWH(left, top, width, height), Radius::circular(18));
}

Surface surfaceFor(double ratio) {
  // Covers 200 logical pixels at the ratio, for example 250 at 1.25 and 300 at 1.5.
  const int side = static_cast<int>(std::ceil(200 * ratio));
  return Surface(side, side);
}

// The reference: the same drawing with no cache.
Surface uncached(const RRect& box, double ratio, const BoxShadow& shadow = kShadow,
                 const Rect* clip = nullptr) {
  Surface surface = surfaceFor(ratio);
  Canvas canvas(surface, ratio);
  // The clip is set before drawing, so the cached and uncached paths see the same clip.
  if (clip != nullptr) {
    canvas.clipRect(*clip);
  }
  canvas.drawBoxShadow(box, shadow);
  return surface;
}

Surface cached(BoxShadowCache& cache, const RRect& box, double ratio,
               const BoxShadow& shadow = kShadow, const Rect* clip = nullptr) {
  Surface surface = surfaceFor(ratio);
  Canvas canvas(surface, ratio);
  if (clip != nullptr) {
    canvas.clipRect(*clip);
  }
  canvas.drawBoxShadow(box, shadow, cache);
  return surface;
}

void expectSame(const Surface& actual, const Surface& expected, const std::string& label) {
  // A tolerance of 0 means every pixel must match exactly.
  const SurfaceComparison comparison = compareSurfaces(actual, expected, 0);
  EXPECT_TRUE(comparison.matches())
      << label << ": " << comparison.differingPixels << " pixels differ by up to "
      << comparison.largestChannelDifference;
}

TEST(BoxShadowCache, DrawsTheUncachedPixelsAndBlursOnceForABoxThatStays) {
  for (const double ratio : {1.0, 1.25, 1.5, 2.0}) {
    const std::string label = "ratio " + std::to_string(ratio);
    BoxShadowCache cache;
    const RRect box = bubbleAt(20, 40);
    const Surface reference = uncached(box, ratio);
    expectSame(cached(cache, box, ratio), reference, label + ", first draw");
    expectSame(cached(cache, box, ratio), reference, label + ", second draw");
    // Two draws of the same box blur only once.
    EXPECT_EQ(cache.rasterizations(), 1) << label;
  }
}

TEST(BoxShadowCache, AMoveByWholeDevicePixelsReusesTheBlur) {
  BoxShadowCache cache;
  const double ratio = 1.5;
  cached(cache, bubbleAt(40, 40), ratio);
  // 2 logical pixels are 3 device pixels at 1.5; the shadow stays inside the surface.
  const RRect moved = bubbleAt(42, 38);
  // The move is (2, −2) logical pixels, which is (3, −3) device pixels, a whole-pixel shift.
  expectSame(cached(cache, moved, ratio), uncached(moved, ratio), "moved");
  EXPECT_EQ(cache.rasterizations(), 1);
  // Same geometry and blur with only a different colour.
  const BoxShadow otherColour{Color(0x80FF0000), kShadow.offset, kShadow.blurRadius, 0};
  expectSame(cached(cache, moved, ratio, otherColour), uncached(moved, ratio, otherColour),
             "another colour");
  EXPECT_EQ(cache.rasterizations(), 1) << "the colour is applied when blending";
}

TEST(BoxShadowCache, AnythingElseBlursAnew) {
  struct Case {
    const char* label;
    RRect box;
    double ratio;
    BoxShadow shadow;
    bool clipped;
  };
  // Each case differs from the first draw in one property. For example, x 20.5 at ratio 1.5 is
  // 30.75 device pixels, which is not a whole-pixel shift of 30.
  const Case cases[] = {
      {"a fraction of a device pixel", bubbleAt(20.5, 40), 1.5, kShadow, false},
      {"another size", bubbleAt(20, 40, 120, 72), 1.5, kShadow, false},
      {"another device pixel ratio", bubbleAt(20, 40), 2.0, kShadow, false},
      {"another blur", bubbleAt(20, 40), 1.5, BoxShadow{Color(0x40000000), {0, 4}, 6, 0}, false},
      {"another offset", bubbleAt(20, 40), 1.5, BoxShadow{Color(0x40000000), {0, 5.5}, 12, 0},
       false},
      {"another visible part", bubbleAt(20, 40), 1.5, kShadow, true},
  };
  // Cuts across the box at (20, 40), which is 120 × 50, so only part of its shadow is visible.
  const Rect clip = Rect::fromLTWH(0, 0, 160, 70);
  for (const Case& c : cases) {
    BoxShadowCache cache;
    // The first draw puts a blur in the cache, so a count of 2 means the case blurred again.
    cached(cache, bubbleAt(20, 40), 1.5);
    const Rect* clipOrNone = c.clipped ? &clip : nullptr;
    expectSame(cached(cache, c.box, c.ratio, c.shadow, clipOrNone),
               uncached(c.box, c.ratio, c.shadow, clipOrNone), c.label);
    EXPECT_EQ(cache.rasterizations(), 2) << c.label;
  }
}

TEST(BoxShadowCache, AShadowOutsideTheClipIsNotRasterised) {
  BoxShadowCache cache;
  const Rect clip = Rect::fromLTWH(0, 0, 10, 10);
  // The shadow of a box at (80, 80) does not reach the 10 × 10 clip, so nothing is blurred.
  const Surface drawn = cached(cache, bubbleAt(80, 80), 1.0, kShadow, &clip);
  EXPECT_EQ(cache.rasterizations(), 0);
  // Every pixel stays 0, because nothing is drawn inside the clip.
  for (std::uint32_t pixel : drawn.pixels()) {
    ASSERT_EQ(pixel, 0u);
  }
}

}  // namespace
}  // namespace toolkit
