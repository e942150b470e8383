/*
 * Tests Image storage and PNG decoding. An Image keeps premultiplied pixels in square tiles of
 * kTileSide, which these sizes show is 8, plus a 4-byte index entry per tile. A tile with no
 * visible pixel stores nothing. When the image's colours, transparency counted, fit a palette of
 * 256, each stored pixel takes one byte and each palette entry four bytes; otherwise each pixel
 * takes four bytes. Decoding refuses oversized headers, malformed chunks and data that inflate
 * past the memory budget, each with a FormatError message.
 */
#include "toolkit/painting/image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/toolkit/png_fixture.h"
#include "tests/support/toolkit/settle.h"

namespace toolkit {
namespace {

// The pixels in one tile, which is also a tile's cost in bytes when one-byte palette places are
// used.
constexpr std::size_t kTilePixels = Image::kTileSide * Image::kTileSide;

// Pixels with transparent stretches between opaque and translucent ones, in `colours` colours
// besides transparency.
std::vector<std::uint32_t> patterned(int width, int height, std::uint32_t colours) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    // Pixels come in runs of five; one run in three is transparent and the rest have alpha 0x80.
    // Their colour index, i × 40503 mod colours, keeps distinct colours to at most `colours`.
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
  // Sizes that are not multiples of the tile side leave partial tiles at the right and bottom. The
  // colour counts, from 1 to 100000, fall on both sides of the palette limit.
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
  // 256 × 256 pixels make 32 × 32 tiles, each with a 4-byte index entry, and an all-transparent
  // image stores only that index.
  const std::size_t index = 32 * 32 * sizeof(std::uint32_t);
  std::vector<std::uint32_t> pixels(256 * 256, 0u);
  EXPECT_EQ(Image(256, 256, pixels).storedBytes(), index);

  // Alpha 1 already counts as visible. Pixels (37, 100) and (39, 103) share the tile x 32..39, y
  // 96..103, and (255, 255) is in the last tile.
  pixels[100 * 256 + 37] = 0x01000000;
  pixels[103 * 256 + 39] = 0xFFFFFFFF;
  pixels[255 * 256 + 255] = 0x40102030;
  const Image sparse(256, 256, pixels);
  EXPECT_EQ(sparse.storedBytes(), index + 2 * kTilePixels + 4 * sizeof(std::uint32_t))
      << "two tiles of places in a palette of four colours, transparency one of them";
  EXPECT_EQ(sparse.pixel(39, 103), 0xFFFFFFFFu);
  EXPECT_EQ(sparse.pixel(38, 103), 0u);

  // Every tile is visible, and the palette has two colours: black and transparency.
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
  // A 16 × 16 image is 2 × 2 tiles. 256 distinct opaque colours plus transparency make 257, one
  // too many for the palette.
  const std::size_t index = 2 * 2 * sizeof(std::uint32_t);
  std::vector<std::uint32_t> pixels(16 * 16);
  for (std::uint32_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = 0xFF000000u | i;
  }
  const Image tooMany(16, 16, pixels);
  EXPECT_EQ(tooMany.storedBytes(), index + 4 * kTilePixels * sizeof(std::uint32_t));
  EXPECT_EQ(tooMany.pixels(), pixels);

  // One transparent pixel leaves 255 opaque colours plus transparency, exactly 256, so the palette
  // is used.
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
  // fromStraightRgba multiplies colour by alpha, so alpha 0 becomes 0 whatever its colour and
  // alpha 255 stays as given: 0xFF0A141E.
  const auto image = Image::fromStraightRgba(3, 1, rgba.data());
  EXPECT_EQ(image->pixel(0, 0), premultipliedPixel(200, 100, 50, 128));
  EXPECT_EQ(image->pixel(1, 0), 0u);
  EXPECT_EQ(image->pixel(2, 0), 0xFF0A141Eu);

  std::vector<std::uint8_t> whiteAndInvisible(16 * 16 * 4, 255);
  for (std::size_t i = 3; i < whiteAndInvisible.size(); i += 4) {
    whiteAndInvisible[i] = 0;
  }
  // With every pixel transparent, no tile is stored, only the 2 × 2 index.
  EXPECT_EQ(Image::fromStraightRgba(16, 16, whiteAndInvisible.data())->storedBytes(),
            2 * 2 * sizeof(std::uint32_t));
}

using testing::makeZeroPng;

std::string tooManyPixels(const std::string& size) {
  // 4194304 is kMaxDecodedImagePixels, 2048 × 2048.
  return "An image of " + size + " pixels is more than the 4194304 pixels an image may have";
}

// Each case is a small file; the refused ones declare far more than they hold, and their
// refusal names the size from the header, before anything is decompressed.
TEST(ImageDecoding, AnImageBeyondThePixelLimitIsRefusedFromItsHeader) {
  ASSERT_EQ(kMaxDecodedImagePixels, 2048u * 2048u);
  struct Case {
    const char* what;
    Bytes png;
    std::string failure;  // empty: decodes
  };
  // Only the first case, exactly 2048 × 2048, is within the limit. One more row, or one more pixel
  // in a single row, is refused.
  const std::vector<Case> cases = {
      {"at the limit", makeZeroPng({.width = 2048, .height = 2048, .bitDepth = 1, .colourType = 0}),
       ""},
      {"one row more", makeZeroPng({.width = 2048, .height = 2049, .bitDepth = 1, .colourType = 0}),
       tooManyPixels("2048 x 2049")},
      {"one pixel more in one row", makeZeroPng({.width = 4194305, .bitDepth = 1, .colourType = 0}),
       tooManyPixels("4194305 x 1")},
      {"a grey sheet of 23000 x 23000",
       makeZeroPng({.width = 23000, .height = 23000, .colourType = 0}, 1024),
       tooManyPixels("23000 x 23000")},
      {"16-bit grey whose rows take 2 GiB",
       makeZeroPng({.width = 32768, .height = 32767, .bitDepth = 16, .colourType = 0}, 1024),
       tooManyPixels("32768 x 32767")},
      {"interlaced, in a palette",
       makeZeroPng({.width = 4096, .height = 4096, .colourType = 3, .interlaced = true}, 1024),
       tooManyPixels("4096 x 4096")},
      {"the largest size a header holds",
       makeZeroPng({.width = 0xFFFFFFFF, .height = 0xFFFFFFFF}, 1024),
       tooManyPixels("4294967295 x 4294967295")},
  };
  VirtualTimeLoop loop;
  for (const Case& c : cases) {
    // Files under 8 KiB show that refusal comes from the header, not from decoding the declared
    // size.
    ASSERT_LT(c.png.size(), 8192u) << c.what;
    // settle runs the asynchronous decode on the virtual time loop until it finishes.
    auto result = testing::settle(loop, decodeImage(c.png));
    ASSERT_TRUE(result.completed) << c.what;
    if (c.failure.empty()) {
      ASSERT_FALSE(result.failed()) << c.what << ": " << result.message();
      EXPECT_EQ((*result.value)->width(), 2048) << c.what;
      EXPECT_EQ((*result.value)->height(), 2048) << c.what;
      // A 1-bit grey value of 0 decodes as opaque black.
      EXPECT_EQ((*result.value)->pixel(2047, 2047), 0xFF000000u) << c.what << ": opaque black";
      continue;
    }
    EXPECT_TRUE(result.failedWith<FormatError>()) << c.what;
    EXPECT_EQ(result.message(), c.failure) << c.what;
    // The synchronous decodeImageNow refuses the same file with an empty result.
    EXPECT_FALSE(decodeImageNow(c.png)) << c.what;
  }
}

// A length that points past the end would have the decoder reserve room for data that are not
// there: about 2 GiB here, from a file of a hundred bytes.
TEST(ImageDecoding, AFileWhoseChunkRunsPastItsEndOrThatLacksAnImageHeaderIsInvalid) {
  // The image header chunk takes 4 + 4 + 13 + 4 = 25 bytes (length, type, data, CRC), so index 33
  // is the top byte of the next chunk's length. Setting it to 0x7F claims about 2 GiB.
  Bytes claimsTooMuch = makeZeroPng({.width = 4, .height = 4});
  // The data chunk's length, after the signature and the image header.
  claimsTooMuch[8 + 25] = 0x7F;
  // This file is just the 8-byte signature followed by an end chunk, with no image header at all.
  Bytes withoutImageHeader(claimsTooMuch.begin(), claimsTooMuch.begin() + 8);
  const Bytes end = testing::pngChunk("IEND", {});
  withoutImageHeader.insert(withoutImageHeader.end(), end.begin(), end.end());
  VirtualTimeLoop loop;
  for (const Bytes& png : {claimsTooMuch, withoutImageHeader}) {
    auto result = testing::settle(loop, decodeImage(png));
    EXPECT_TRUE(result.failedWith<FormatError>());
    // Both files fail with the same generic message rather than a size.
    EXPECT_EQ(result.message(), "Invalid image data");
  }
}

// Within the pixel limit the decoder still holds no more than its budget: data that inflate to
// far more than the image needs fail once they reach it.
TEST(ImageDecoding, DataThatInflateBeyondTheMemoryBudgetFailWhenTheyReachIt) {
  VirtualTimeLoop loop;
  // A 1 × 1 image whose compressed data stay under 1 MiB but inflate past kMaxImageDecodeBytes,
  // which is 134217728 in the message.
  const Bytes png = makeZeroPng({.width = 1, .height = 1}, kMaxImageDecodeBytes);
  ASSERT_LT(png.size(), 1024u * 1024u);
  auto result = testing::settle(loop, decodeImage(png));
  EXPECT_TRUE(result.failedWith<FormatError>());
  EXPECT_EQ(result.message(), "An image of 1 x 1 pixels needs more than 134217728 bytes to decode");
}

}  // namespace
}  // namespace toolkit
