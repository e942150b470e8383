/*
 * Parses ICO files byte by byte to check that the tray icon and the program icon hold the expected
 * image sizes and colour depths, in directory order. IcoReader reads the header, then each
 * directory entry, then the bitmap that entry points at, and counts the mask's clear and opaque
 * bits. sizesAndDepths reduces those images to size and depth pairs and checks that each image is
 * partly opaque and partly clear.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/assets/asset_source.h"

namespace {

// Paths on the build machine; under Wine a path that starts with '/' is read as one.
constexpr const char* kTrayIcon = PIMLET_ASSET_DIR "/assets/icon/icon_oblin_sunglasses.ico";
constexpr const char* kProgramIcon = PIMLET_PROGRAM_ICON;

// One image of an ICO file as its directory and its bitmap header describe it.
struct IcoImage {
  // Width in pixels from the directory entry, where a stored 0 means 256.
  int size = 0;
  int bitsPerPixel = 0;
  // Counted from the 1-bit mask: a set bit is clear and an unset bit is opaque.
  int opaquePixels = 0;
  int clearPixels = 0;
};

// A small reader of ICO files with bitmap images (header, palette, colour bits, mask); it fails
// the test on anything malformed.
class IcoReader {
 public:
  explicit IcoReader(toolkit::Bytes bytes) : _bytes(std::move(bytes)) {}

  std::vector<IcoImage> images() {
    std::vector<IcoImage> result;
    // Words are little-endian: the reserved word must be 0 and the type 1. A file under 6 bytes
    // fails here, before any word is read.
    if (!check(_bytes.size() >= 6 && u16(0) == 0 && u16(2) == 1, "ICO header")) {
      return result;
    }
    const int count = u16(4);
    if (!check(_bytes.size() >= 6 + 16u * count, "directory")) {
      return result;
    }
    for (int i = 0; i < count; ++i) {
      result.push_back(readImage(6 + 16 * i));
    }
    return result;
  }

 private:
  // Records a non-fatal failure and returns the condition, so the caller stops reading bad data
  // while the test goes on.
  bool check(bool condition, const std::string& what) {
    EXPECT_TRUE(condition) << "malformed " << what;
    return condition;
  }
  int u8(std::size_t at) const { return _bytes[at]; }
  int u16(std::size_t at) const { return _bytes[at] | (_bytes[at + 1] << 8); }
  std::uint32_t u32(std::size_t at) const {
    return static_cast<std::uint32_t>(u16(at)) | (static_cast<std::uint32_t>(u16(at + 2)) << 16);
  }
  // Rows are padded to whole 4-byte words: a 48-pixel row takes 24 bytes at 4 bits and 8 bytes in
  // the 1-bit mask.
  static int rowBytes(int width, int bits) { return (width * bits + 31) / 32 * 4; }

  IcoImage readImage(std::size_t entry) {
    IcoImage image;
    image.size = u8(entry) == 0 ? 256 : u8(entry);
    const int bits = u16(entry + 6);
    const std::uint32_t length = u32(entry + 8);
    const std::uint32_t offset = u32(entry + 12);
    // Only square entries pass, and only if their bytes lie inside the file and can hold at least
    // the 40-byte bitmap header.
    if (!check(u8(entry + 1) == u8(entry) && offset + length <= _bytes.size() && length >= 40,
               "directory entry")) {
      return image;
    }
    const int width = static_cast<int>(u32(offset + 4));
    const int height = static_cast<int>(u32(offset + 8));
    image.bitsPerPixel = u16(offset + 14);
    // Depths of 8 bits or fewer carry a palette of 2^bits four-byte colours, for example 16
    // colours at 4 bits.
    const int paletteSize = image.bitsPerPixel <= 8 ? 1 << image.bitsPerPixel : 0;
    const std::size_t colours =
        static_cast<std::size_t>(rowBytes(width, image.bitsPerPixel)) * width;
    const std::size_t mask = static_cast<std::size_t>(rowBytes(width, 1)) * width;
    // The stored height covers both colour and mask, so it is twice the size. Rows are counted as
    // the width because the image is square. For 48 pixels at 4 bits the length must be 40 + 64 +
    // 24*48 + 8*48 = 1640.
    if (!check(u32(offset) == 40 && width == image.size && height == 2 * image.size &&
                   bits == image.bitsPerPixel && u16(offset + 12) == 1 &&
                   length == 40 + 4u * paletteSize + colours + mask,
               "bitmap of " + std::to_string(image.size) + " pixels")) {
      return image;
    }
    const std::size_t maskStart = offset + 40 + 4u * paletteSize + colours;
    for (int y = 0; y < width; ++y) {
      for (int x = 0; x < width; ++x) {
        // The leftmost pixel is the highest bit: x = 9 reads byte 1 under the bit 0x40.
        const bool clear =
            (_bytes[maskStart + y * rowBytes(width, 1) + x / 8] & (0x80 >> (x % 8))) != 0;
        (clear ? image.clearPixels : image.opaquePixels) += 1;
      }
    }
    return image;
  }

  toolkit::Bytes _bytes;
};

std::vector<std::pair<int, int>> sizesAndDepths(const std::vector<IcoImage>& images) {
  std::vector<std::pair<int, int>> result;
  for (const IcoImage& image : images) {
    result.emplace_back(image.size, image.bitsPerPixel);
    // More than a quarter of the pixels must be opaque, for example over 64 of the 256 pixels at
    // size 16.
    EXPECT_GT(image.opaquePixels, image.size * image.size / 4) << image.size;
    EXPECT_GT(image.clearPixels, 0) << image.size;
  }
  return result;
}

TEST(IconFiles, TheTrayIconHoldsFiveSizesAtThirtyTwoBits) {
  const auto bytes = toolkit::readFileBytes(kTrayIcon);
  ASSERT_TRUE(bytes) << kTrayIcon;
  IcoReader reader(*bytes);
  EXPECT_EQ(sizesAndDepths(reader.images()),
            (std::vector<std::pair<int, int>>{{16, 32}, {24, 32}, {32, 32}, {48, 32}, {256, 32}}));
}

TEST(IconFiles, TheProgramIconHoldsTenImagesIncludingPalettisedOnes) {
  const auto bytes = toolkit::readFileBytes(kProgramIcon);
  ASSERT_TRUE(bytes) << kProgramIcon;
  IcoReader reader(*bytes);
  EXPECT_EQ(sizesAndDepths(reader.images()), (std::vector<std::pair<int, int>>{{256, 32},
                                                                               {48, 4},
                                                                               {48, 8},
                                                                               {48, 32},
                                                                               {32, 4},
                                                                               {32, 8},
                                                                               {32, 32},
                                                                               {16, 4},
                                                                               {16, 8},
                                                                               {16, 32}}));
}

}  // namespace
