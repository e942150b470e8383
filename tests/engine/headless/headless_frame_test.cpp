/*
 * Checks that a headless frame written as a PNG decodes back to straight-alpha RGBA, and that
 * writing fails for a frame with no pixels or for a path inside a folder that does not exist. The
 * frame's pixels are premultiplied 0xAARRGGBB words. The PNG is read back from disk and decoded in
 * memory with the single-header image library, which is built here without its own stdio.
 */
#include "engine/headless/headless_frame.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/temporary_folder.h"

#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

// Asks the decoder for four channels whatever the file holds, so the result is always RGBA. Width
// and height come back through the references, and an undecodable buffer gives an empty vector.
std::vector<std::uint8_t> decodeRgba(const std::vector<std::uint8_t>& png, int& width,
                                     int& height) {
  int channels = 0;
  stbi_uc* decoded = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width,
                                           &height, &channels, 4);
  if (decoded == nullptr) {
    return {};
  }
  // Width is widened to size_t before the multiplication, so the byte count of width × height × 4
  // is computed in size_t rather than int.
  std::vector<std::uint8_t> rgba(decoded, decoded + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(decoded);
  return rgba;
}

TEST(HeadlessFrame, WritesAPngWithStraightAlpha) {
  // Opaque red, a half-transparent premultiplied dark red, a fully transparent pixel, opaque
  // white.
  const HeadlessFrame frame(2, 2, {0xFFFF0000, 0x80400000, 0x00000000, 0xFFFFFFFF});
  testsupport::TemporaryFolder folder;
  const auto path = folder.path() / "frame.png";
  ASSERT_TRUE(frame.writePng(path));

  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>());
  int width = 0;
  int height = 0;
  const auto rgba = decodeRgba(png, width, height);
  ASSERT_EQ(width, 2);
  ASSERT_EQ(height, 2);
  // The second pixel has alpha 0x80 = 128 over premultiplied red 0x40 = 64. In straight alpha its
  // red is 64 × 255 / 128 ≈ 128, and the transparent pixel stays all zero.
  EXPECT_EQ(rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 128, 0, 0, 128,  //
                                             0, 0, 0, 0, 255, 255, 255, 255}));
}

TEST(HeadlessFrame, AFrameWithoutPixelsCannotBeWritten) {
  testsupport::TemporaryFolder folder;
  // The second call has pixels but names a file in a subfolder that was never created, so only the
  // write itself can fail.
  EXPECT_FALSE(HeadlessFrame(0, 0, {}).writePng(folder.path() / "empty.png"));
  EXPECT_FALSE(HeadlessFrame(1, 1, {0xFF000000}).writePng(folder.path() / "no" / "such.png"));
}

}  // namespace
}  // namespace engine
