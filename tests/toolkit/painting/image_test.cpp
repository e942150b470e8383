#include "toolkit/painting/image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace toolkit {
namespace {

constexpr std::size_t kTilePixels = Image::kTileSide * Image::kTileSide;

// Pixels with transparent stretches between opaque and translucent ones, in `colours` colours
// besides transparency.
std::vector<std::uint32_t> patterned(int width, int height, std::uint32_t colours) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const auto colour = static_cast<std::uint32_t>(i * 40503u) % colours;
    pixels[i] = (i / 5) % 3 == 0 ? 0u : 0x80000000u | colour;
  }
  return pixels;
}

TEST(Image, GivesBackEveryPixelItWasMadeWithAtAnySizeInFewOrManyColours) {
  struct Case {
    int width;
    int height;
    std::uint32_t colours;
  };
  for (const Case c :
       {Case{1, 1, 1}, Case{8, 8, 3}, Case{13, 11, 40}, Case{64, 3, 100000}, Case{3, 17, 7}}) {
    const std::vector<std::uint32_t> pixels = patterned(c.width, c.height, c.colours);
    const Image image(c.width, c.height, pixels);
    EXPECT_EQ(image.pixels(), pixels) << c.width << " x " << c.height << ", " << c.colours;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        ASSERT_EQ(image.pixel(x, y), pixels[static_cast<std::size_t>(y) * c.width + x])
            << "(" << x << ", " << y << ") of " << c.width << " x " << c.height << ", " << c.colours
            << " colours";
      }
    }
  }
}

TEST(Image, OnlyTilesWithAVisiblePixelTakeMemoryAndFewColoursAByteAPixel) {
  const std::size_t index = 32 * 32 * sizeof(std::uint32_t);
  std::vector<std::uint32_t> pixels(256 * 256, 0u);
  EXPECT_EQ(Image(256, 256, pixels).storedBytes(), index);

  pixels[100 * 256 + 37] = 0x01000000;
  pixels[103 * 256 + 39] = 0xFFFFFFFF;
  pixels[255 * 256 + 255] = 0x40102030;
  const Image sparse(256, 256, pixels);
  EXPECT_EQ(sparse.storedBytes(), index + 2 * kTilePixels + 4 * sizeof(std::uint32_t))
      << "two tiles of places in a palette of four colours, transparency one of them";
  EXPECT_EQ(sparse.pixel(39, 103), 0xFFFFFFFFu);
  EXPECT_EQ(sparse.pixel(38, 103), 0u);

  const std::vector<std::uint32_t> opaque(256 * 256, 0xFF000000u);
  EXPECT_EQ(Image(256, 256, opaque).storedBytes(),
            index + 32 * 32 * kTilePixels + 2 * sizeof(std::uint32_t));

  const std::vector<std::uint32_t> colourful = patterned(256, 256, 1000);
  EXPECT_EQ(Image(256, 256, colourful).storedBytes(),
            index + 32 * 32 * kTilePixels * sizeof(std::uint32_t))
      << "more colours than a palette holds: four bytes a pixel";
}

// Transparency is one of the palette's colours, even in an image without a transparent pixel.
TEST(Image, APaletteHoldsTwoHundredAndFiftySixColours) {
  const std::size_t index = 2 * 2 * sizeof(std::uint32_t);
  std::vector<std::uint32_t> pixels(16 * 16);
  for (std::uint32_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = 0xFF000000u | i;
  }
  const Image tooMany(16, 16, pixels);
  EXPECT_EQ(tooMany.storedBytes(), index + 4 * kTilePixels * sizeof(std::uint32_t));
  EXPECT_EQ(tooMany.pixels(), pixels);

  pixels[77] = 0;
  const Image fitting(16, 16, pixels);
  EXPECT_EQ(fitting.storedBytes(), index + 4 * kTilePixels + 256 * sizeof(std::uint32_t));
  EXPECT_EQ(fitting.pixels(), pixels);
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
