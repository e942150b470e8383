/*
 * Checks that kMopiCharacterTypes holds the five MopiCharacterType values in index order, each
 * with its bare valueName and a toString made of the type name, a dot and that name.
 */
#include "app/models/mopi_character_type.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(MopiCharacterTypeTest, ValuesKeepTheirIndexOrderNamesAndTextForms) {
  const std::vector<std::string> names = {"empty", "oblin", "oblinNegative", "rimola", "fusto"};
  ASSERT_EQ(kMopiCharacterTypes.size(), names.size());
  for (std::size_t index = 0; index < names.size(); ++index) {
    const MopiCharacterType type = kMopiCharacterTypes[index];
    EXPECT_EQ(indexOf(type), static_cast<int>(index));
    EXPECT_EQ(valueName(type), names[index]);
    EXPECT_EQ(toString(type), "MopiCharacterType." + names[index]);
  }
}

}  // namespace
}  // namespace app
