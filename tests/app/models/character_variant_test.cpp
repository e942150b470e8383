/*
 * Checks that kCharacterVariants lists all seven CharacterVariant values in index order, that
 * valueName gives each one's bare name, and that toString adds the type name and a dot in front.
 */
#include "app/models/character_variant.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(CharacterVariantTest, ValuesKeepTheirIndexOrderNamesAndTextForms) {
  const std::vector<std::string> names = {"defaultt",       "oblinGreensprig", "rimolaThornbell",
                                          "oblinRimecloak", "oblinPatchhide",  "rimolaStripeling",
                                          "rimolaEmberhull"};
  ASSERT_EQ(kCharacterVariants.size(), names.size());
  for (std::size_t index = 0; index < names.size(); ++index) {
    const CharacterVariant variant = kCharacterVariants[index];
    EXPECT_EQ(indexOf(variant), static_cast<int>(index));
    EXPECT_EQ(valueName(variant), names[index]);
    EXPECT_EQ(toString(variant), "CharacterVariant." + names[index]);
  }
  // These two checks call toString on the enumerators themselves, not on values read from the
  // list.
  EXPECT_EQ(toString(CharacterVariant::defaultt), "CharacterVariant.defaultt");
  EXPECT_EQ(toString(CharacterVariant::rimolaStripeling), "CharacterVariant.rimolaStripeling");
}

}  // namespace
}  // namespace app
