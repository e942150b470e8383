/*
 * Round-trips Surfaces through encodePng and decodeImageNow, comparing via Surface::fromImage at
 * tolerance 0. The premultiplied pixels must come back exactly, translucent and edge pixels
 * included. writePng writes to a file in the temporary folder, which is read back with
 * readFileBytes. A path it cannot write is reported as a PlatformError with code write_failed.
 */
#include "toolkit/painting/png_encoder.h"
#include "toolkit/assets/asset_source.h"

#include <gtest/gtest.h>

#include "toolkit/foundation/errors.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/painting/surface_comparison.h"

namespace toolkit {
namespace {

Surface sample() {
  Surface surface(5, 4);
  Canvas canvas(surface);
  // An opaque fill, then a half-transparent rounded rect with fractional edges drawn over part of
  // it and over bare surface, so opaque, blended, partly covered and translucent pixels all occur.
  canvas.drawRect(Rect::fromLTWH(0, 0, 3, 4), Paint{Color(0xFF3366CC)});
  canvas.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(1, 0.5, 4, 3), Radius::circular(1.5)),
                   Paint{Color(0x80FF8800)});
  return surface;
}

TEST(PngEncoder, DecodesBackToTheSamePremultipliedPixels) {
  const Surface original = sample();
  const auto decoded = decodeImageNow(encodePng(original));
  ASSERT_NE(decoded, nullptr);
  const SurfaceComparison comparison = compareSurfaces(Surface::fromImage(*decoded), original, 0);
  EXPECT_TRUE(comparison.matches()) << comparison.largestChannelDifference;
}

TEST(PngEncoder, WritesAFile) {
  const Surface original = sample();
  const auto path = std::filesystem::temp_directory_path() / "pimlet_png_encoder_test.png";
  writePng(original, path);
  const auto bytes = readFileBytes(path);
  std::filesystem::remove(path);
  ASSERT_TRUE(bytes.has_value());
  const auto decoded = decodeImageNow(*bytes);
  ASSERT_NE(decoded, nullptr);
  EXPECT_TRUE(compareSurfaces(Surface::fromImage(*decoded), original, 0).matches());
}

TEST(PngEncoder, ReportsAFileItCannotWrite) {
  const auto path = std::filesystem::temp_directory_path() / "pimlet_missing_folder" / "x.png";
  try {
    writePng(sample(), path);
    FAIL() << "no error";
  } catch (const PlatformError& error) {
    EXPECT_EQ(error.code(), "write_failed");
    // The message names the full path that failed.
    EXPECT_EQ(error.message(), "Unable to write " + path.string());
  }
}

}  // namespace
}  // namespace toolkit
