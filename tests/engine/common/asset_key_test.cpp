/*
 * Lists keys that isValidAssetKey must accept and keys it must reject: empty keys, keys that climb
 * out of the folder, start from a root or a drive, or name a stream.
 */
#include "engine/common/asset_key.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(AssetKey, KeysStayInsideTheAssetFolder) {
  using namespace std::string_literals;
  for (const std::string& key : {"assets/a.png"s, "a"s, "assets/x..y/b.json"s, "..a/b"s,
                                 "a/.."s + "b"s, "a\\b.png"s, "a/./b"s}) {
    EXPECT_TRUE(isValidAssetKey(key)) << key;
  }
  for (const std::string& key :
       {""s, "/etc/passwd"s, "\\windows"s, "../secret"s, "assets/../../x"s, "a\\..\\..\\x"s,
        "a/.."s, ".."s, "C:/x"s, "a/b:stream"s, "\\\\server\\share"s, "a\0/../../x"s}) {
    EXPECT_FALSE(isValidAssetKey(key)) << key;
  }
}

}  // namespace
}  // namespace engine
