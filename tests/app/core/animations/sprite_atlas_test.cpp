/*
 * Tests for SpriteAtlasLoader and SpriteAtlas. The loader reads an image, then a JSON frame table,
 * through an asset source, and settles to an atlas or a typed error. The fixture's fake source
 * holds a 20x40 PNG under kImage, and load() stores each table under a new key and settles the
 * load on the virtual-time loop. The tests check the frame rects, the error types and messages,
 * the order of reads, and that a load does not keep its source alive.
 */
#include "app/core/animations/sprite_atlas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/toolkit/fake_asset_source.h"
#include "tests/support/toolkit/held_asset_source.h"
#include "tests/support/toolkit/png_fixture.h"
#include "tests/support/toolkit/settle.h"

namespace app {
namespace {

using toolkit::testing::FakeAssetSource;
using toolkit::testing::settle;

constexpr char kImage[] = "sheet/sprite_sheet.png";
constexpr char kTable[] = "sheet/sprite_sheet.json";

struct SpriteAtlasLoaderTest : ::testing::Test {
  toolkit::VirtualTimeLoop loop;
  std::shared_ptr<FakeAssetSource> assets = std::make_shared<FakeAssetSource>();

  // Every table test checks bounds against this 20 by 40 image.
  SpriteAtlasLoaderTest() { assets->add(kImage, toolkit::testing::makeTestPng(20, 40)); }

  // Each table under a key of its own: the bundle caches text by key.
  toolkit::testing::Settled<SpriteAtlasRef> load(const std::string& table) {
    // The counter makes the keys table_1.json, table_2.json and so on, so no table is served from
    // an earlier load's cache.
    const std::string key = "sheet/table_" + std::to_string(++_tables) + ".json";
    assets->addText(key, table);
    return settle(loop, SpriteAtlasLoader::fromAssets(assets, kImage, key));
  }

 private:
  int _tables = 0;
};

TEST_F(SpriteAtlasLoaderTest, LoadsFramesInTableOrderWithIntegersAndRealsMixed) {
  // Keys other than x, y, width and height, such as "meta" and "name", are ignored.
  auto result = load(R"({"meta": {"v": 2}, "sprites": [
      {"x": 0, "y": 0, "width": 10, "height": 20, "name": "ignored"},
      {"x": 10.5, "y": 20, "width": 9.5, "height": 20.0},
      {"x": 3, "y": 3, "width": 0, "height": -2}]})");
  ASSERT_TRUE(result.completed);
  ASSERT_FALSE(result.failed()) << result.description();
  const SpriteAtlas& atlas = **result.value;
  ASSERT_EQ(atlas.frames().size(), 3u);
  EXPECT_EQ(atlas.getFrameRect(0), (toolkit::Rect{0, 0, 10, 20}));
  // Rects hold left, top, right, bottom. Here 10.5 + 9.5 = 20 and 20 + 20 = 40 fall exactly on the
  // image edges.
  EXPECT_EQ(atlas.getFrameRect(1), (toolkit::Rect{10.5, 20, 20, 40}))
      << "touching the edges is inside";
  // A width of 0 and a height of -2 give right 3 + 0 = 3 and bottom 3 - 2 = 1.
  EXPECT_EQ(atlas.getFrameRect(2), (toolkit::Rect{3, 3, 3, 1})) << "zero and negative sizes load";
  EXPECT_EQ(atlas.image()->width(), 20);
  EXPECT_EQ(atlas.image()->height(), 40);
}

TEST_F(SpriteAtlasLoaderTest, MalformedTablesFailWithTheLoadersMessages) {
  struct Case {
    const char* table;
    const char* message;
    bool typeError;
  };
  const Case cases[] = {
      {R"({})", R"("sprites" array missing or empty)", false},
      {R"({"sprites": []})", R"("sprites" array missing or empty)", false},
      {R"({"sprites": null})", R"("sprites" array missing or empty)", false},
      {R"({"sprites": [[0, 0, 1, 1]]})", "Invalid sprite data format", false},
      {R"({"sprites": [7]})", "Invalid sprite data format", false},
      {R"({"sprites": [{"x": "5", "y": 0, "width": 1, "height": 1}]})",
       "Expected numeric value, got String", false},
      {R"({"sprites": [{"x": 0, "y": 0, "width": 1}]})", "Expected numeric value, got Null", false},
      {R"({"sprites": [{"x": 0, "y": true, "width": 1, "height": 1}]})",
       "Expected numeric value, got bool", false},
      // The keys are read in the order x, y, width, height: the first bad one is reported.
      {R"({"sprites": [{"height": [], "width": true, "y": null, "x": "5"}]})",
       "Expected numeric value, got String", false},
      {R"({"sprites": [{"x": 1, "y": 0, "width": 20, "height": 10}]})",
       "Sprite rect Rect.fromLTRB(1.0, 0.0, 21.0, 10.0) exceeds sheet bounds 20x40", false},
      // A rectangle reaching left of the image through a negative width.
      {R"({"sprites": [{"x": 5, "y": 0, "width": -10, "height": 10}]})",
       "Sprite rect Rect.fromLTRB(5.0, 0.0, -5.0, 10.0) exceeds sheet bounds 20x40", false},
      // A number too large for a double is a malformed value, named by where it stands.
      {R"({"sprites": [{"x": 1e400, "y": 0, "width": 1, "height": 1}]})",
       "Number out of range at sprites[0].x", false},
      {R"({"sprites": [{"x": 0, "y": 0, "width": 1, "height": 1}, {"x": 0, "height": -1e400}]})",
       "Number out of range at sprites[1].height", false},
      // Every entry is read before any bounds check: the later malformed entry wins.
      {R"({"sprites": [{"x": 100, "y": 0, "width": 1, "height": 1}, {"x": 0}]})",
       "Expected numeric value, got Null", false},
  };
  // Each case must fail with a FormatError whose message matches exactly.
  for (const Case& c : cases) {
    auto result = load(c.table);
    ASSERT_TRUE(result.failed()) << c.table;
    EXPECT_TRUE(result.failedWith<toolkit::FormatError>()) << c.table;
    EXPECT_EQ(result.message(), c.message) << c.table;
  }
}

TEST_F(SpriteAtlasLoaderTest, ATableThatIsNotAnObjectOrWhoseSpritesIsNotAListIsATypeError) {
  // A root that is a list or a string, or a "sprites" value that is a number or an object, fails
  // with TypeError rather than FormatError.
  for (const char* table : {R"([1, 2])", R"("text")", R"({"sprites": 5})", R"({"sprites": {}})"}) {
    auto result = load(table);
    EXPECT_TRUE(result.failedWith<toolkit::TypeError>()) << table;
  }
}

TEST_F(SpriteAtlasLoaderTest, MalformedJsonFailsWithTheParsersError) {
  auto result = load(R"({"sprites": [)");
  EXPECT_TRUE(result.failedWith<toolkit::FormatError>());
}

// The image is read first. A missing or broken image fails the load before the table is read, so
// reads() lists only the two image paths.
TEST_F(SpriteAtlasLoaderTest, AMissingOrUndecodableImageFailsBeforeTheTableIsRead) {
  assets->addText(kTable, R"({"sprites": [{"x": 0, "y": 0, "width": 1, "height": 1}]})");
  auto missing = settle(loop, SpriteAtlasLoader::fromAssets(assets, "nope.png", kTable));
  EXPECT_TRUE(missing.failedWith<toolkit::PlatformError>());
  EXPECT_EQ(missing.message(), "Unable to load asset: \"nope.png\".");

  assets->addText("broken.png", "not a png");
  auto broken = settle(loop, SpriteAtlasLoader::fromAssets(assets, "broken.png", kTable));
  EXPECT_EQ(broken.message(), "Invalid image data");
  EXPECT_EQ(assets->reads(), (std::vector<std::string>{"nope.png", "broken.png"}));
}

// A read under way belongs to the source; the load must not keep the source, and so itself,
// alive when the read is never answered.
TEST_F(SpriteAtlasLoaderTest, ALoadWhoseReadIsNeverAnsweredGoesWithItsSource) {
  assets->addText(kTable, R"({"sprites": [{"x": 0, "y": 0, "width": 1, "height": 1}]})");
  // In the first round the image read is held. In the second, releaseAll() answers the image read
  // and hold() then holds the table read.
  for (const char* unanswered : {kImage, kTable}) {
    auto held = std::make_shared<toolkit::testing::HeldAssetSource>(assets);
    const std::weak_ptr<toolkit::AssetSource> source = held;
    auto result = toolkit::testing::watch(SpriteAtlasLoader::fromAssets(held, kImage, kTable));
    if (unanswered == kTable) {
      held->releaseAll();
      held->hold();
      loop.runUntilIdle();
    }
    ASSERT_EQ(held->pendingReads(), 1u) << unanswered;
    // Dropping this last strong reference must free the source even though a read is still
    // pending. The load then never settles.
    held.reset();
    loop.runUntilIdle();
    EXPECT_TRUE(source.expired()) << unanswered;
    EXPECT_FALSE(result->completed) << unanswered;
  }
}

TEST_F(SpriteAtlasLoaderTest, ALoadWhoseSourceWentAwayBetweenItsReadsFails) {
  auto source = std::make_shared<FakeAssetSource>();
  source->add(kImage, toolkit::testing::makeTestPng(20, 40));
  source->addText(kTable, R"({"sprites": [{"x": 0, "y": 0, "width": 1, "height": 1}]})");
  auto result = toolkit::testing::watch(SpriteAtlasLoader::fromAssets(source, kImage, kTable));
  // Dropping the only owner before the loop runs leaves the load without its source. It then fails
  // with a StateError.
  source.reset();
  loop.runUntilIdle();
  EXPECT_TRUE(result->failedWith<toolkit::StateError>());
}

TEST(SpriteAtlas, FrameLookupOutsideTheTableIsARangeError) {
  // The four frames are valid at indices 0 to 3. Both -1 and 4 throw RangeError with a message
  // that names that range.
  SpriteAtlas atlas(nullptr, {{0, 0, 1, 1}, {1, 0, 2, 1}, {2, 0, 3, 1}, {3, 0, 4, 1}});
  EXPECT_EQ(atlas.getFrameRect(3), (toolkit::Rect{3, 0, 4, 1}));
  for (int index : {-1, 4}) {
    try {
      atlas.getFrameRect(index);
      ADD_FAILURE() << index;
    } catch (const toolkit::RangeError& error) {
      EXPECT_EQ(error.message(), "Frame index " + std::to_string(index) + " is out of range (0-3)");
    }
  }
}

TEST(SpriteAtlas, DisposeReleasesTheImageOnce) {
  auto image = std::make_shared<const toolkit::Image>(1, 1, std::vector<std::uint32_t>{0});
  std::weak_ptr<const toolkit::Image> weak = image;
  SpriteAtlas atlas(std::move(image), {{0, 0, 1, 1}});
  // The atlas held the only other reference, so dispose frees the image. A second dispose does
  // nothing, and image() stays null.
  atlas.dispose();
  EXPECT_TRUE(weak.expired());
  EXPECT_TRUE(atlas.disposed());
  atlas.dispose();
  EXPECT_EQ(atlas.image(), nullptr);
}

}  // namespace
}  // namespace app
