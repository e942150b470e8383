/*
 * Checks that kMopiIdleBranches lists yawn, walk, idle1 and idle2 in that order, and that each
 * value's index, bare name and "MopiIdleBranch." text form agree with its position.
 */
#include "app/views/characters/mopi_idle_branch.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(MopiIdleBranchTest, ValuesKeepTheirIndexOrderNamesAndTextForms) {
  const std::vector<std::string> names = {"yawn", "walk", "idle1", "idle2"};
  ASSERT_EQ(kMopiIdleBranches.size(), names.size());
  for (std::size_t index = 0; index < names.size(); ++index) {
    const MopiIdleBranch branch = kMopiIdleBranches[index];
    EXPECT_EQ(indexOf(branch), static_cast<int>(index));
    EXPECT_EQ(valueName(branch), names[index]);
    EXPECT_EQ(toString(branch), "MopiIdleBranch." + names[index]);
  }
}

}  // namespace
}  // namespace app
