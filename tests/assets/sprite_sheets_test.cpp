/*
 * Loads each character's sprite sheets from the built asset folder and checks them against the
 * clip tables that animate them. Each sheet must have enough frames and frame rectangles inside
 * its image, numbered alike across the character's sheets. Clip frame indices must be in range,
 * and consecutive animated frames must visibly change. The negative sheet must be an exact colour
 * inversion, and the resting frame must sit on the view's bottom edge inside its tap box.
 * SpriteSheetsTest owns the virtual-time loop that the asynchronous load runs on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/core/animations/sprite_atlas.h"
#include "app/views/characters/clip_notation.h"
#include "app/views/characters/fusto_clip_rows.h"
#include "app/views/characters/oblin_clip_rows.h"
#include "app/views/characters/rimola_clip_rows.h"
#include "tests/support/toolkit/settle.h"
#include "toolkit/assets/asset_source.h"
#include "toolkit/scheduler/virtual_time_loop.h"

namespace app {
namespace {

// The asset folder that the build generated (a path on the build machine; under Wine a path
// that starts with '/' is read as one).
constexpr const char* kAssetFolder = PIMLET_ASSET_DIR;

struct CharacterSheets {
  const char* name;
  // Returns the character's clip rows, from which each test builds its clip table.
  std::span<const ClipRow> (*rows)();
  std::vector<std::string> folders;  // under assets/sprites/mopis/, the default sheet first
  // The fewest frames that each of the character's sheets must hold.
  std::size_t minimumFrames;
};

std::vector<CharacterSheets> allSheets() {
  return {
      {"Rimola",
       rimolaClipRows,
       {"rimola/Default", "rimola/Thornbell", "rimola/Stripeling", "rimola/Emberhull"},
       169},
      {"Oblin",
       oblinClipRows,
       {"oblin/Default", "oblin/Greensprig", "oblin/Rimecloak", "oblin/Patchhide",
        "oblin-negative"},
       148},
      {"Fusto", fustoClipRows, {"fusto/Default"}, 178},
  };
}

struct SpriteSheetsTest : ::testing::Test {
  toolkit::VirtualTimeLoop loop;
  std::shared_ptr<toolkit::AssetSource> assets =
      std::make_shared<toolkit::DirectoryAssetSource>(kAssetFolder);

  // Builds the PNG and JSON paths of one sheet and drives the virtual-time loop until the load
  // settles. A failed load yields a null atlas, which callers assert against before use.
  SpriteAtlasRef load(const std::string& folder) {
    const std::string prefix = "assets/sprites/mopis/" + folder + "/sprite_sheet";
    auto result = toolkit::testing::settle(
        loop, SpriteAtlasLoader::fromAssets(assets, prefix + ".png", prefix + ".json"));
    EXPECT_TRUE(result.completed) << folder;
    EXPECT_FALSE(result.failed()) << folder << ": " << result.description();
    return result.value ? *result.value : nullptr;
  }
};

// The premultiplied pixels of one frame, row by row.
std::vector<std::uint32_t> framePixels(const SpriteAtlas& atlas, int frame) {
  const toolkit::Rect& rect = atlas.getFrameRect(frame);
  std::vector<std::uint32_t> pixels;
  for (int y = static_cast<int>(rect.top); y < static_cast<int>(rect.bottom); ++y) {
    for (int x = static_cast<int>(rect.left); x < static_cast<int>(rect.right); ++x) {
      pixels.push_back(atlas.image()->pixel(x, y));
    }
  }
  return pixels;
}

// Lists each present intro, loop and outro span of every clip under a label such as "<clip> loop".
// The ends_with check in the animation test relies on that suffix.
std::vector<std::pair<std::string, FrameSpanRef>> spansOf(const ClipTable& clips) {
  std::vector<std::pair<std::string, FrameSpanRef>> spans;
  for (const auto& [name, clip] : clips) {
    for (const auto& [segment, span] :
         {std::pair{"intro", clip.intro}, {"loop", clip.loop}, {"outro", clip.outro}}) {
      if (span) {
        spans.emplace_back(name + " " + segment, span);
      }
    }
  }
  return spans;
}

TEST_F(SpriteSheetsTest, EverySheetLoadsWithAllTheFramesItsCharacterNeeds) {
  for (const CharacterSheets& character : allSheets()) {
    const ClipTableRef clips = makeClipTable(character.rows());
    std::vector<toolkit::Rect> defaultFrames;
    for (const std::string& folder : character.folders) {
      const SpriteAtlasRef atlas = load(folder);
      ASSERT_NE(atlas, nullptr) << folder;
      EXPECT_GE(atlas->frames().size(), character.minimumFrames) << folder;
      for (const toolkit::Rect& rect : atlas->frames()) {
        EXPECT_TRUE(rect.left >= 0 && rect.top >= 0 && rect.right <= atlas->image()->width() &&
                    rect.bottom <= atlas->image()->height())
            << folder << ": " << toolkit::toString(rect);
      }
      // The first folder listed, the default sheet, sets the frame rectangles that every other
      // sheet of the character must repeat exactly.
      if (defaultFrames.empty()) {
        defaultFrames = atlas->frames();
      }
      EXPECT_EQ(atlas->frames(), defaultFrames) << folder << " numbers its frames otherwise";
      for (const auto& [label, span] : spansOf(*clips)) {
        // Each frame index a clip uses must exist in every sheet, not only in the default one.
        for (int frame : span->frames()) {
          EXPECT_LT(frame, static_cast<int>(atlas->frames().size())) << folder << " " << label;
        }
      }
    }
  }
}

TEST_F(SpriteSheetsTest, ConsecutiveFramesOfEveryAnimatedSpanDiffer) {
  for (const CharacterSheets& character : allSheets()) {
    const ClipTableRef clips = makeClipTable(character.rows());
    const SpriteAtlasRef atlas = load(character.folders.front());
    ASSERT_NE(atlas, nullptr) << character.name;
    for (const auto& [label, span] : spansOf(*clips)) {
      const auto& frames = span->frames();
      const bool isLoop = label.ends_with(" loop");
      // A loop also pairs its last frame with its first, through the modulo below. An intro or
      // outro of frames 3, 4, 5 gives only the pairs 3 and 4, then 4 and 5.
      const std::size_t pairs = isLoop ? frames.size() : frames.size() - 1;
      for (std::size_t i = 0; i < pairs; ++i) {
        const int from = frames[i];
        const int to = frames[(i + 1) % frames.size()];
        // A repeated index shows the same frame, so it is not compared.
        if (from != to) {
          EXPECT_TRUE(framePixels(*atlas, from) != framePixels(*atlas, to))
              << character.name << " " << label << ": frames " << from << " and " << to;
        }
      }
    }
  }
}

TEST_F(SpriteSheetsTest, TheNegativeSheetIsTheColourNegativeOfOblinsDefaultSheet) {
  const SpriteAtlasRef original = load("oblin/Default");
  const SpriteAtlasRef negative = load("oblin-negative");
  ASSERT_NE(original, nullptr);
  ASSERT_NE(negative, nullptr);
  const toolkit::Image& a = *original->image();
  const toolkit::Image& b = *negative->image();
  ASSERT_EQ(a.width(), b.width());
  ASSERT_EQ(a.height(), b.height());
  int opaque = 0;
  for (std::size_t i = 0; i < a.pixels().size(); ++i) {
    const std::uint32_t p = a.pixels()[i];
    const std::uint32_t alpha = p >> 24;
    // The art is drawn with whole pixels only, so premultiplying leaves colours exact.
    ASSERT_TRUE(alpha == 0 || alpha == 255) << "pixel " << i;
    // Opaque pixels keep their alpha and invert each colour channel, so 0xFF102030 becomes
    // 0xFFEFDFCF. Fully clear pixels must be all zero.
    const std::uint32_t expected = alpha == 0 ? 0 : (p & 0xff000000u) | (~p & 0x00ffffffu);
    ASSERT_EQ(b.pixels()[i], expected) << "pixel " << i;
    opaque += alpha == 255 ? 1 : 0;
  }
  EXPECT_GT(opaque, 0);
}

// Fitted by contain into the 140 x 210 view, the resting character stands on the bottom edge,
// inside the tap box (the middle 70 % of the width, the lower 70 % of the height), and fills
// most of its height.
TEST_F(SpriteSheetsTest, TheRestingCharacterStandsOnTheBottomEdgeInsideTheTapBox) {
  for (const CharacterSheets& character : allSheets()) {
    for (const std::string& folder : character.folders) {
      const SpriteAtlasRef atlas = load(folder);
      ASSERT_NE(atlas, nullptr) << folder;
      const toolkit::Rect& rect = atlas->getFrameRect(0);
      // In a contain fit the smaller ratio wins and the other axis is centred. A 120 x 150 frame
      // scales by 140/120, about 1.167, which fills the width and leaves 17.5 above and below.
      const double scale = std::min(140.0 / rect.width(), 210.0 / rect.height());
      const double left = (140.0 - rect.width() * scale) / 2;
      const double top = (210.0 - rect.height() * scale) / 2;
      double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
      for (int y = static_cast<int>(rect.top); y < static_cast<int>(rect.bottom); ++y) {
        for (int x = static_cast<int>(rect.left); x < static_cast<int>(rect.right); ++x) {
          if ((atlas->image()->pixel(x, y) >> 24) == 0) {
            continue;
          }
          // Each opaque pixel contributes its whole scaled square, so the right and bottom bounds
          // use x + 1 and y + 1.
          minX = std::min(minX, left + (x - rect.left) * scale);
          maxX = std::max(maxX, left + (x + 1 - rect.left) * scale);
          minY = std::min(minY, top + (y - rect.top) * scale);
          maxY = std::max(maxY, top + (y + 1 - rect.top) * scale);
        }
      }
      // Exact equality holds only when the fit leaves no margin below and the frame's last row has
      // an opaque pixel.
      EXPECT_DOUBLE_EQ(maxY, 210.0) << folder;
      // The tap box spans 140 * 0.15 = 21 to 119 across and starts 210 - 147 = 63 down.
      EXPECT_GE(minX, 21.0) << folder;
      EXPECT_LE(maxX, 119.0) << folder;
      EXPECT_GE(minY, 63.0) << folder;
      // The drawn height must reach three quarters of the tap box's 147-pixel height, that is
      // 110.25.
      EXPECT_GE(maxY - minY, 0.75 * 147) << folder;
    }
  }
}

}  // namespace
}  // namespace app
