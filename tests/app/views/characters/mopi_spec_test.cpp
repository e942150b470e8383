/*
 * Checks MopiSpec's equality, hashing and text form: two specs match only when both paths match
 * and both point to the same clip table object.
 */
#include "app/views/characters/mopi_spec.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace app {
namespace {

ClipTableRef oneClipTable() {
  auto table = std::make_shared<ClipTable>();
  table->set("default", SpriteClip{nullptr, makeSpan({0, 1}, {9, 9}), nullptr});
  return table;
}

TEST(MopiSpecTest, EqualOnlyWithEqualPathsAndTheIdenticalTable) {
  const ClipTableRef table = oneClipTable();
  const MopiSpec spec("a.png", "a.json", table);
  EXPECT_EQ(spec, spec);
  EXPECT_EQ(spec, MopiSpec("a.png", "a.json", table));
  EXPECT_NE(spec, MopiSpec("b.png", "a.json", table));
  EXPECT_NE(spec, MopiSpec("a.png", "b.json", table));
  // Same contents, another table object.
  EXPECT_NE(spec, MopiSpec("a.png", "a.json", oneClipTable()));
}

TEST(MopiSpecTest, EqualSheetSpecsHashAlike) {
  const ClipTableRef table = oneClipTable();
  const MopiSpec spec("a.png", "a.json", table);
  EXPECT_EQ(spec.hash(), MopiSpec("a.png", "a.json", table).hash());
  EXPECT_EQ(std::hash<MopiSpec>{}(spec), spec.hash());
  // The third spec has equal contents but another table object, so it counts as distinct and the
  // set keeps two.
  std::unordered_set<MopiSpec> specs{spec, MopiSpec("a.png", "a.json", table),
                                     MopiSpec("a.png", "a.json", oneClipTable())};
  EXPECT_EQ(specs.size(), 2u);
}

TEST(MopiSpecTest, TextFormNamesPathsAndTable) {
  const MopiSpec spec("a.png", "a.json", oneClipTable());
  EXPECT_EQ(spec.toString(),
            "MopiSpec(imagePath: a.png, jsonPath: a.json, clips: " + toString(*spec.clips()) + ")");
  // rfind with position 0 can only match at the start, so this checks that the text begins with
  // the paths followed by the table's "default" entry.
  EXPECT_EQ(
      spec.toString().rfind("MopiSpec(imagePath: a.png, jsonPath: a.json, clips: {default: ", 0),
      0u);
}

}  // namespace
}  // namespace app
