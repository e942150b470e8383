#include "toolkit/painting/image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace toolkit {
namespace {

constexpr std::size_t kTileBytes = Image::kTileSide * Image::kTileSide * sizeof(std::uint32_t);

// Pixels with transparent stretches between opaque and translucent ones.
std::vector<std::uint32_t> patterned(int width, int height) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = (i / 5) % 3 == 0 ? 0u : 0x80000000u | static_cast<std::uint32_t>(i * 40503u);
  }
  return pixels;
}

TEST(Image, GivesBackEveryPixelItWasMadeWithAtAnySize) {
  struct Case {
    int width;
    int height;
  };
  for (const Case size : {Case{1, 1}, Case{8, 8}, Case{13, 11}, Case{64, 3}, Case{3, 17}}) {
    const std::vector<std::uint32_t> pixels = patterned(size.width, size.height);
    const Image image(size.width, size.height, pixels);
    EXPECT_EQ(image.pixels(), pixels) << size.width << " x " << size.height;
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        ASSERT_EQ(image.pixel(x, y), pixels[static_cast<std::size_t>(y) * size.width + x])
            << "(" << x << ", " << y << ") of " << size.width << " x " << size.height;
      }
    }
  }
}

TEST(Image, OnlyTilesWithAVisiblePixelTakeMemory) {
  const std::size_t index = 32 * 32 * sizeof(std::uint32_t);
  std::vector<std::uint32_t> pixels(256 * 256, 0u);
  EXPECT_EQ(Image(256, 256, pixels).storedBytes(), index);

  pixels[100 * 256 + 37] = 0x01000000;
  pixels[103 * 256 + 39] = 0xFFFFFFFF;
  pixels[255 * 256 + 255] = 0x40102030;
  const Image sparse(256, 256, pixels);
  EXPECT_EQ(sparse.storedBytes(), index + 2 * kTileBytes);
  EXPECT_EQ(sparse.pixel(39, 103), 0xFFFFFFFFu);
  EXPECT_EQ(sparse.pixel(38, 103), 0u);

  const std::vector<std::uint32_t> opaque(256 * 256, 0xFF000000u);
  EXPECT_EQ(Image(256, 256, opaque).storedBytes(), index + 32 * 32 * kTileBytes);
}

TEST(Image, StraightAlphaIsPremultipliedAndAFullyTransparentColourStoresNothing) {
  const std::vector<std::uint8_t> rgba = {
      200, 100, 50,  128,  // half-covered orange
      255, 255, 255, 0,    // white, invisible
      10,  20,  30,  255,  // opaque
  };
  const auto image = Image::fromStraightRgba(3, 1, rgba.data());
  EXPECT_EQ(image->pixel(0, 0), premultipliedPixel(200, 100, 50, 128));
  EXPECT_EQ(image->pixel(1, 0), 0u);
  EXPECT_EQ(image->pixel(2, 0), 0xFF0A141Eu);

  std::vector<std::uint8_t> whiteAndInvisible(16 * 16 * 4, 255);
  for (std::size_t i = 3; i < whiteAndInvisible.size(); i += 4) {
    whiteAndInvisible[i] = 0;
  }
  EXPECT_EQ(Image::fromStraightRgba(16, 16, whiteAndInvisible.data())->storedBytes(),
            2 * 2 * sizeof(std::uint32_t));
}

}  // namespace
}  // namespace toolkit
