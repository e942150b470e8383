/*
 * Compares a rendered surface with a stored PNG reference, or overwrites that reference when the
 * environment asks for it. The reference is read, decoded and turned into a surface, then compared
 * channel by channel with a tolerance. The count of differing pixels is held against a share of
 * the frame's area. On a mismatch the frame is saved to the output folder and a non-fatal test
 * failure names both files.
 */
#include "tests/support/app/golden_frame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "toolkit/assets/asset_source.h"
#include "toolkit/painting/image.h"
#include "toolkit/painting/png_encoder.h"
#include "toolkit/painting/surface_comparison.h"

namespace app::testing {

namespace {
// Handed to compareSurfaces as the channel tolerance.
constexpr int kChannelTolerance = 8;
// A share of the frame's pixels: a 300 x 300 frame has 90000 pixels, so up to 180 may differ.
constexpr double kDifferingShare = 0.002;
}  // namespace

void expectMatchesGolden(const toolkit::Surface& frame, const std::string& name) {
  const std::filesystem::path reference =
      std::filesystem::path(PIMLET_GOLDEN_DIR) / (name + ".png");
  const char* update = std::getenv("PIMLET_UPDATE_GOLDENS");
  // Only the exact value "1" rewrites the reference; any other value, such as "true", compares as
  // usual.
  if (update != nullptr && std::string(update) == "1") {
    toolkit::writePng(frame, reference);
    return;
  }
  const auto bytes = toolkit::readFileBytes(reference);
  // ASSERT_* returns from this void function on failure, so nothing after it runs without the
  // bytes or the decoded image.
  ASSERT_TRUE(bytes.has_value()) << "no reference " << reference.string()
                                 << " (run with PIMLET_UPDATE_GOLDENS=1 to make it)";
  const auto image = toolkit::decodeImageNow(*bytes);
  ASSERT_NE(image, nullptr) << reference.string();
  const toolkit::Surface expected = toolkit::Surface::fromImage(*image);
  const auto comparison = toolkit::compareSurfaces(frame, expected, kChannelTolerance);
  const double allowed = kDifferingShare * frame.width() * frame.height();
  // A size mismatch fails even when few pixels differ.
  if (comparison.sameSize && comparison.differingPixels <= allowed) {
    return;
  }
  const std::filesystem::path actual =
      std::filesystem::path(PIMLET_GOLDEN_OUTPUT_DIR) / (name + ".actual.png");
  // The output folder may not exist yet; creating it first lets the write succeed.
  std::filesystem::create_directories(actual.parent_path());
  toolkit::writePng(frame, actual);
  ADD_FAILURE() << "frame differs from " << reference.string() << " in "
                << comparison.differingPixels << " pixels (largest channel difference "
                << comparison.largestChannelDifference << "); the actual frame is "
                << actual.string();
}

}  // namespace app::testing
