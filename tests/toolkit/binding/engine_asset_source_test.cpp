/*
 * Checks that the binding's asset source serves keys from the engine's asset folder on disk and
 * from assets added in memory. Both load and loadString complete on a later loop turn, never
 * inside the call. Bad keys settle the same way, failing with a PlatformError whose message quotes
 * the key.
 */
#include "toolkit/binding/engine_asset_source.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/temporary_folder.h"
#include "tests/support/toolkit/headless_app_fixture.h"
#include "tests/support/toolkit/settle.h"

namespace toolkit {
namespace {

using toolkit::testing::watch;
using EngineAssetSourceTest = testing::HeadlessAppTest;

Bytes bytes(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

TEST_F(EngineAssetSourceTest, ReadsAssetsFromTheEnginesFolderAndMemoryAsynchronously) {
  testsupport::TemporaryFolder folder;
  std::filesystem::create_directories(folder.path() / "assets" / "sprites");
  std::ofstream(folder.path() / "assets" / "sprites" / "sheet.json", std::ios::binary)
      << "{\"sprites\": []}";
  engine.setAssetFolder(folder.path());
  // No file exists under the folder for this key, so it can only come from the engine's in-memory
  // assets.
  engine.addAsset("assets/icon/icon.ico", {1, 2, 3});

  auto fromDisk = watch(binding.assets().load("assets/sprites/sheet.json"));
  auto fromMemory = watch(binding.assets().load("assets/icon/icon.ico"));
  auto text = watch(binding.assets().loadString("assets/sprites/sheet.json"));
  EXPECT_FALSE(fromDisk->completed) << "a result never arrives inside the call";
  engine.runUntilIdle();
  ASSERT_TRUE(fromDisk->completed);
  EXPECT_EQ(fromDisk->value, bytes("{\"sprites\": []}"));
  EXPECT_EQ(fromMemory->value, (Bytes{1, 2, 3}));
  EXPECT_EQ(text->value, "{\"sprites\": []}");
}

TEST_F(EngineAssetSourceTest, AMissingOrInvalidKeyFailsWithTheAssetSourcesMessage) {
  const std::vector<std::string> keys = {"assets/missing.png", "../outside.png", "/absolute.png",
                                         std::string("nul\0byte", 8)};
  for (const std::string& key : keys) {
    auto settled = watch(binding.assets().load(key));
    EXPECT_FALSE(settled->completed);
    engine.runUntilIdle();
    ASSERT_TRUE(settled->failed()) << key;
    EXPECT_TRUE(settled->failedWith<PlatformError>());
    EXPECT_EQ(settled->message(), "Unable to load asset: \"" + key + "\".");
  }
}

}  // namespace
}  // namespace toolkit
