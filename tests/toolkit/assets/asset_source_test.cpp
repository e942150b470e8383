/*
 * Tests asset loading through a fake source: text served from a cache, failed reads not kept, a
 * source destroyed during a read, and which keys are accepted.
 */
#include "toolkit/assets/asset_source.h"

#include <gtest/gtest.h>

#include "tests/support/toolkit/fake_asset_source.h"
#include "tests/support/toolkit/settle.h"

namespace toolkit {
namespace {

TEST(AssetSource, TextIsServedFromTheCacheAndAFailedReadIsNotKept) {
  VirtualTimeLoop loop;
  testing::FakeAssetSource assets;
  assets.addText("a.json", "{}");
  EXPECT_EQ(*testing::settle(loop, assets.loadString("a.json")).value, "{}");
  EXPECT_EQ(*testing::settle(loop, assets.loadString("a.json")).value, "{}");
  // Two loads of one key made a single underlying read, so the second was served from the cache.
  EXPECT_EQ(assets.reads().size(), 1u);
  EXPECT_TRUE(testing::settle(loop, assets.loadString("b.json")).failed());
  // The failure was not cached: once the text exists, the same key loads.
  assets.addText("b.json", "[]");
  EXPECT_EQ(*testing::settle(loop, assets.loadString("b.json")).value, "[]");
}

TEST(AssetSource, ASourceMayGoAwayWhileAReadIsStillUnderWay) {
  VirtualTimeLoop loop;
  auto assets = std::make_unique<testing::FakeAssetSource>();
  auto read = testing::watch(assets->loadString("missing.json"));
  // The source is destroyed before the loop runs; the pending read still completes, with an error.
  assets.reset();
  loop.runUntilIdle();
  EXPECT_TRUE(read->failed());
}

TEST(AssetSource, KeysStayInsideTheBundle) {
  // A ".." inside a segment name is accepted. Empty, absolute, parent-escaping, drive-letter and
  // UNC keys are rejected.
  for (const char* key : {"assets/a.png", "a", "assets/x..y/b.json"}) {
    EXPECT_TRUE(AssetSource::isValidKey(key)) << key;
  }
  for (const char* key :
       {"", "/etc/passwd", "../secret", "assets/../../x", "C:/x", "\\\\server\\share"}) {
    EXPECT_FALSE(AssetSource::isValidKey(key)) << key;
  }
}

}  // namespace
}  // namespace toolkit
