/*
 * Tests Surface, a width × height buffer of 32-bit premultiplied pixels that starts transparent
 * with a stride of four bytes a pixel. It rejects negative sides and sides over maximumSide with
 * ArgumentError, and copies pixels to and from an Image unchanged.
 */
#include "toolkit/painting/surface.h"

#include <gtest/gtest.h>

#include "toolkit/foundation/errors.h"

namespace toolkit {
namespace {

TEST(Surface, StartsTransparentWithAStrideOfFourBytesAPixel) {
  Surface surface(3, 2);
  EXPECT_EQ(surface.stride(), 12);
  for (std::uint32_t pixel : surface.pixels()) {
    EXPECT_EQ(pixel, 0u);
  }
  surface.clear(Color(0x80FF0000));
  // clear stores the colour premultiplied: red 0xFF at alpha 0x80 becomes 0x80.
  EXPECT_EQ(surface.pixel(2, 1), 0x80800000u);
}

TEST(Surface, RejectsImpossibleSizes) {
  EXPECT_THROW(Surface(-1, 4), ArgumentError);
  EXPECT_THROW(Surface(4, Surface::maximumSide + 1), ArgumentError);
}

TEST(Surface, CopiesPixelsToAndFromImages) {
  const Image image(2, 1, {0xFF102030, 0x40101010});
  const Surface surface = Surface::fromImage(image);
  EXPECT_EQ(surface.pixel(1, 0), 0x40101010u);
  EXPECT_EQ(surface.toImage()->pixels(), image.pixels());
}

}  // namespace
}  // namespace toolkit
