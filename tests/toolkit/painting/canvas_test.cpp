/*
 * Exercises Canvas drawing into a Surface of 32-bit premultiplied ARGB pixels. Each test makes a
 * surface, wraps it in a canvas with an optional device pixel ratio, draws, and reads the pixels
 * back. Logical coordinates pass through the canvas's save, translate, scale and clip state and
 * then the ratio to reach device pixels. Fills and strokes cover edge pixels by the area they
 * cover, while images are sampled nearest-neighbour and never blended between source pixels. The
 * canvas also keeps touchedBounds, a device-pixel box that must hold every pixel a draw call
 * changed, clipped shadows included.
 */
#include "toolkit/painting/canvas.h"

#include <gtest/gtest.h>

#include <numbers>

#include "toolkit/foundation/errors.h"

namespace toolkit {
namespace {

// Opaque colours written as 0xAARRGGBB. Because they are opaque, their premultiplied and straight
// forms are equal, so tests can compare stored pixels with them directly.
constexpr std::uint32_t red = 0xFFFF0000;
constexpr std::uint32_t green = 0xFF00FF00;
constexpr std::uint32_t blue = 0xFF0000FF;
constexpr std::uint32_t white = 0xFFFFFFFF;

// The top byte of a stored pixel is its alpha, which the coverage tests read to see how much of a
// pixel a shape covers.
int alphaAt(const Surface& surface, int x, int y) {
  return surface.pixel(x, y) >> 24;
}

// A row-major 2 × 2 image with red and green on top and blue and white below, so each quadrant of
// a scaled copy has its own colour.
Image twoByTwo() {
  return Image(2, 2, {red, green, blue, white});
}

TEST(Canvas, TouchedBoundsHoldEveryPixelDrawn) {
  Surface surface(40, 40);
  Canvas canvas(surface, 2.0);
  EXPECT_TRUE(canvas.touchedBounds().isEmpty());
  canvas.drawRect(Rect::fromLTWH(2.25, 3, 4, 5), Paint{Color(red)});
  // At ratio 2 the rect spans device x 4.5 to 12.5 and y 6 to 16. The partly covered columns widen
  // the bounds outward to left 4, top 6, right 13, bottom 16.
  EXPECT_EQ(canvas.touchedBounds(), (PixelRect{4, 6, 13, 16}));
  canvas.save();
  canvas.clipRect(Rect::fromLTWH(0, 0, 10, 10));
  // The shadow's box lies outside the 0..10 clip, but its blur reaches into it. The clip, device
  // 0..20 at ratio 2, caps the bounds there.
  canvas.drawBoxShadow(RRect::fromRectAndRadius(Rect::fromLTWH(12, 12, 4, 4), Radius::circular(1)),
                       BoxShadow{Color(0x80000000), {0, 0}, 4, 0});
  canvas.restore();
  // After the restore lifts the clip, the image lands at device x 36 to 38 and y 2 to 4.
  canvas.drawImageRect(twoByTwo(), Rect::fromLTWH(0, 0, 2, 2), Rect::fromLTWH(18, 1, 1, 1),
                       Paint{});
  const PixelRect touched = canvas.touchedBounds();
  EXPECT_EQ(touched.right, 38) << "the image";
  EXPECT_EQ(touched.bottom, 20) << "the shadow, up to the clip";
  // The bounds may be generous but never too tight: every pixel outside them is still transparent.
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width(); ++x) {
      const bool inside =
          x >= touched.left && x < touched.right && y >= touched.top && y < touched.bottom;
      if (!inside) {
        ASSERT_EQ(surface.pixel(x, y), 0u) << x << "," << y;
      }
    }
  }
}

TEST(Canvas, ScalesAnImageWithNearestNeighbourSampling) {
  Surface surface(4, 4);
  Canvas canvas(surface);
  // Each source pixel becomes a 2 × 2 block, with no mixing at block borders.
  canvas.drawImageRect(twoByTwo(), Rect::fromLTWH(0, 0, 2, 2), Rect::fromLTWH(0, 0, 4, 4), Paint{});
  const std::uint32_t expected[4][4] = {{red, red, green, green},
                                        {red, red, green, green},
                                        {blue, blue, white, white},
                                        {blue, blue, white, white}};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(surface.pixel(x, y), expected[y][x]) << x << "," << y;
    }
  }
}

TEST(Canvas, ImagePixelsAreNeverBlendedAtAnyDevicePixelRatio) {
  for (double ratio : {1.0, 1.5, 2.0}) {
    Surface surface(8, 8);
    Canvas canvas(surface, ratio);
    // The destination starts half a logical pixel in, so its edges sit at device 0.5 and 3.5 at
    // ratio 1, and at 0.75 and 5.25 at ratio 1.5. Edge pixels and block borders still get either
    // an exact source colour or nothing.
    canvas.drawImageRect(twoByTwo(), Rect::fromLTWH(0, 0, 2, 2), Rect::fromLTWH(0.5, 0.5, 3, 3),
                         Paint{});
    for (std::uint32_t pixel : surface.pixels()) {
      EXPECT_TRUE(pixel == 0 || pixel == red || pixel == green || pixel == blue || pixel == white)
          << std::hex << pixel << " at ratio " << ratio;
    }
  }
}

TEST(Canvas, DrawsOnlyTheSourceRectangleOfAnImage) {
  Surface surface(3, 3);
  Canvas canvas(surface);
  // The source rect (1, 1, 1, 1) is the white pixel alone, stretched over all nine pixels; none of
  // its neighbours bleed in.
  canvas.drawImageRect(twoByTwo(), Rect::fromLTWH(1, 1, 1, 1), Rect::fromLTWH(0, 0, 3, 3), Paint{});
  for (std::uint32_t pixel : surface.pixels()) {
    EXPECT_EQ(pixel, white);
  }
}

TEST(Canvas, BlendsAHalfTransparentColourSourceOver) {
  Surface surface(1, 1);
  surface.clear(Color(white));
  Canvas canvas(surface);
  canvas.drawRect(Rect::fromLTWH(0, 0, 1, 1), Paint{Color(0x80FF0000)});
  // 0x80 of red over white: red stays full, green and blue keep 127 of 255.
  const std::uint32_t pixel = surface.pixel(0, 0);
  EXPECT_EQ(pixel >> 24, 255u);
  EXPECT_EQ((pixel >> 16) & 0xFF, 255u);
  EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xFF), 127, 1);
  EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 127, 1);

  Surface empty(1, 1);
  Canvas onTransparent(empty);
  onTransparent.drawRect(Rect::fromLTWH(0, 0, 1, 1), Paint{Color(0x80FF0000)});
  // On a transparent pixel, source-over leaves the premultiplied source itself: alpha 0x80, and
  // red 0xFF × 0x80 / 0xFF = 0x80.
  EXPECT_EQ(empty.pixel(0, 0), 0x80800000u);
}

TEST(Canvas, CoversRoundedCornersPartially) {
  Surface surface(20, 20);
  Canvas canvas(surface);
  // This is a radius of 8 on a 20 × 20 square. Corner pixels lie outside the curve, pixel (2, 2)
  // straddles it, and the middles of the sides are fully covered.
  canvas.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(0, 0, 20, 20), Radius::circular(8)),
                   Paint{Color(0xFF000000)});
  EXPECT_EQ(alphaAt(surface, 0, 0), 0);
  EXPECT_EQ(alphaAt(surface, 19, 19), 0);
  const int onTheCurve = alphaAt(surface, 2, 2);
  EXPECT_GT(onTheCurve, 0);
  EXPECT_LT(onTheCurve, 255);
  EXPECT_EQ(alphaAt(surface, 10, 10), 255);
  EXPECT_EQ(alphaAt(surface, 10, 0), 255);
  EXPECT_EQ(alphaAt(surface, 0, 10), 255);
}

TEST(Canvas, CoversAPixelByTheShareOfARectangleOverIt) {
  Surface surface(3, 1);
  Canvas canvas(surface);
  // Rect{} takes left, top, right, bottom, so this rect spans x 0.5 to 2.25. Pixel 0 is half
  // covered (128), pixel 1 is fully covered, and pixel 2 is a quarter covered (64).
  canvas.drawRect(Rect{0.5, 0, 2.25, 1}, Paint{Color(0xFF000000)});
  EXPECT_NEAR(alphaAt(surface, 0, 0), 128, 1);
  EXPECT_EQ(alphaAt(surface, 1, 0), 255);
  EXPECT_NEAR(alphaAt(surface, 2, 0), 64, 1);
}

TEST(Canvas, ClipsToTheClipRectangleUntilRestored) {
  Surface surface(10, 10);
  Canvas canvas(surface);
  canvas.save();
  canvas.clipRect(Rect::fromLTWH(2, 3, 4, 5));
  // A full-surface fill shows the clip exactly, and since the clip's edges lie on whole pixels no
  // pixel is partly covered.
  canvas.drawRect(Rect::fromLTWH(0, 0, 10, 10), Paint{Color(blue)});
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 2 && x < 6 && y >= 3 && y < 8;
      EXPECT_EQ(surface.pixel(x, y), inside ? blue : 0u) << x << "," << y;
    }
  }
  canvas.restore();
  // After restore the clip is gone, so pixel (0, 0), which was outside the clip before, takes the
  // fill.
  canvas.drawRect(Rect::fromLTWH(0, 0, 1, 1), Paint{Color(red)});
  EXPECT_EQ(surface.pixel(0, 0), red);
}

TEST(Canvas, RestoreWithoutSaveIsAnError) {
  Surface surface(1, 1);
  Canvas canvas(surface);
  canvas.save();
  canvas.translate(5, 5);
  // restoreToCount(0) unwinds the save and the translate with it. The mapping is the identity
  // again, and nothing is left for restore to pop.
  canvas.restoreToCount(0);
  EXPECT_EQ(canvas.toDevice(Offset{1, 1}), (Offset{1, 1}));
  EXPECT_THROW(canvas.restore(), StateError);
}

TEST(Canvas, MapsLogicalToDevicePixels) {
  Surface surface(20, 20);
  Canvas canvas(surface, 2.0);
  canvas.translate(3, 4);
  canvas.scale(0.5);
  // toDevice applies the scale, then the translate, then the ratio: (3 + 0.5 × 2, 4 + 0.5 × 2) × 2
  // = (8, 10). The combined scale is 0.5 × 2 = 1.
  EXPECT_EQ(canvas.toDevice(Offset{2, 2}), (Offset{8, 10}));
  EXPECT_EQ(canvas.deviceScale(), 1.0);
  // The 2 × 2 logical rect becomes logical 3..4 by 4..5, which is device 6..8 by 8..10: exactly
  // four pixels, none of them partial.
  canvas.drawRect(Rect::fromLTWH(0, 0, 2, 2), Paint{Color(red)});
  EXPECT_EQ(surface.pixel(6, 8), red);
  EXPECT_EQ(surface.pixel(7, 9), red);
  EXPECT_EQ(surface.pixel(5, 8), 0u);
  EXPECT_EQ(surface.pixel(8, 8), 0u);
}

TEST(Canvas, StrokesAreTheirWidthInLogicalPixelsAtRatioTwo) {
  Surface surface(20, 20);
  Canvas canvas(surface, 2.0);
  // At ratio 2 the rectangle runs from device 4 to 16. The stroke width of 2 logical pixels
  // becomes 4 device pixels, half on each side of an edge.
  canvas.drawRect(Rect{2, 2, 8, 8}, Paint{Color(red), PaintingStyle::stroke, 2});
  // The 2 px stroke straddles the edge at device 4: device columns 2 to 5, and 14 to 17.
  const int row = 10;
  for (int x = 0; x < 20; ++x) {
    const bool inStroke = (x >= 2 && x < 6) || (x >= 14 && x < 18);
    EXPECT_EQ(surface.pixel(x, row), inStroke ? red : 0u) << x;
  }
}

TEST(Canvas, StrokesRoundedRectanglesWithoutFillingThem) {
  Surface surface(40, 40);
  Canvas canvas(surface);
  canvas.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(5, 5, 30, 30), Radius::circular(10)),
                   Paint{Color(blue), PaintingStyle::stroke, 3});
  // A stroke of 3 centred on the edge at 5 covers 3.5 to 6.5. Row 5 is inside it and row 2 is
  // clear, while the centre and the corner beyond the curve stay unpainted.
  EXPECT_EQ(surface.pixel(20, 5), blue);
  EXPECT_EQ(surface.pixel(20, 20), 0u);
  EXPECT_EQ(surface.pixel(5, 5), 0u);
  EXPECT_EQ(alphaAt(surface, 20, 2), 0);
}

TEST(Canvas, ShadowsFallOffSoftly) {
  Surface surface(60, 60);
  Canvas canvas(surface);
  const Rect box = Rect::fromLTWH(20, 20, 20, 20);
  canvas.drawBoxShadow(RRect::fromRectAndRadius(box, Radius::circular(4)),
                       BoxShadow{Color(0xFF000000), Offset{}, 8, 0});
  const int centre = alphaAt(surface, 30, 30);
  EXPECT_GT(centre, 200);
  int previous = centre;
  // Outwards from the box's right edge the shadow fades a little with every pixel.
  for (int x = 36; x < 50; ++x) {
    const int alpha = alphaAt(surface, x, 30);
    EXPECT_LT(alpha, previous) << x;
    previous = alpha;
  }
  EXPECT_GT(alphaAt(surface, 44, 30), 0);
  EXPECT_EQ(alphaAt(surface, 0, 0), 0);
  // At the box's edge (x 40) the shadow's alpha is within 20 levels of half its centre alpha.
  EXPECT_NEAR(alphaAt(surface, 40, 30), centre / 2, 20);
}

TEST(Canvas, ShadowsMoveWithTheirOffsetAndStayInsideTheClip) {
  Surface surface(40, 40);
  Canvas canvas(surface);
  canvas.clipRect(Rect::fromLTWH(0, 0, 40, 20));
  // Offset (10, 0) moves the shadow to x 20..30, so pixel 25 lies under its middle and pixel 12
  // only under its blurred left edge. Row 20, the first row below the clip, stays empty.
  canvas.drawBoxShadow(RRect::fromRectAndRadius(Rect::fromLTWH(10, 5, 10, 10), Radius{}),
                       BoxShadow{Color(0xFF000000), Offset{10, 0}, 2, 0});
  EXPECT_GT(alphaAt(surface, 25, 10), alphaAt(surface, 12, 10));
  for (int x = 0; x < 40; ++x) {
    EXPECT_EQ(alphaAt(surface, x, 20), 0);
  }
}

TEST(Canvas, StrokesAnArcOnlyWithinItsAngles) {
  Surface surface(40, 40);
  Canvas canvas(surface);
  // The arc has centre (20, 20) and radius 15, with the stroke of 4 spanning 13 to 17 from the
  // centre. Points (34, 20), (20, 34) and (30, 30) lie on the swept quarter. Pixel (9, 9) sits on
  // the ring but outside the swept angles.
  canvas.drawArc(Rect::fromLTWH(5, 5, 30, 30), 0, std::numbers::pi / 2,
                 Paint{Color(red), PaintingStyle::stroke, 4});
  // The quarter from 3 o'clock to 6 o'clock, clockwise on screen.
  EXPECT_EQ(surface.pixel(34, 20), red);
  EXPECT_EQ(surface.pixel(20, 34), red);
  EXPECT_EQ(surface.pixel(30, 30), red);
  EXPECT_EQ(surface.pixel(20, 20), 0u);
  EXPECT_EQ(surface.pixel(5, 20), 0u);
  EXPECT_EQ(surface.pixel(20, 5), 0u);
  EXPECT_EQ(surface.pixel(9, 9), 0u);
}

TEST(Canvas, DrawsAnAlphaMaskInAColourAtItsOrigin) {
  Surface surface(6, 6);
  Canvas canvas(surface, 2.0);
  AlphaMask mask{2, 1, -1, -2, {255, 128}};
  // The mask is placed in device pixels without being scaled by the ratio. Its two coverages, 255
  // and 128, fill (2, 1) and (3, 1), the second as half-strength premultiplied blue, 0x80000080.
  canvas.drawAlphaMask(mask, Offset{1.5, 1.5}, Color(0xFF0000FF));
  // Anchor (3, 3) in device pixels, the mask's origin one left and two up.
  EXPECT_EQ(surface.pixel(2, 1), blue);
  EXPECT_EQ(surface.pixel(3, 1), 0x80000080u);
  EXPECT_EQ(surface.pixel(3, 3), 0u);
}

}  // namespace
}  // namespace toolkit
