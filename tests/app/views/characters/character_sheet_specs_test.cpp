// The sheet specs of the three characters and each character's choice of sheet by colour
// variant.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/views/characters/fusto_widget.h"
#include "app/views/characters/oblin_widget.h"
#include "app/views/characters/rimola_widget.h"

namespace app {
namespace {

struct SheetFacts {
  std::string member;
  std::function<const MopiSpecRef&()> spec;
  std::string folder;  // under "assets/sprites/mopis/"
  ClipTableRef clips;
};

std::vector<SheetFacts> sheets() {
  return {
      {"RimolaWidget::_spec", RimolaWidget::_spec, "rimola/Default", RimolaWidget::_clips()},
      {"RimolaWidget::_specThornbell", RimolaWidget::_specThornbell, "rimola/Thornbell",
       RimolaWidget::_clips()},
      {"RimolaWidget::_specStripeling", RimolaWidget::_specStripeling, "rimola/Stripeling",
       RimolaWidget::_clips()},
      {"RimolaWidget::_specEmberhull", RimolaWidget::_specEmberhull, "rimola/Emberhull",
       RimolaWidget::_clips()},
      {"OblinWidget::_spec", OblinWidget::_spec, "oblin/Default", OblinWidget::_clips()},
      {"OblinWidget::_specGreensprig", OblinWidget::_specGreensprig, "oblin/Greensprig",
       OblinWidget::_clips()},
      {"OblinWidget::_specRimecloak", OblinWidget::_specRimecloak, "oblin/Rimecloak",
       OblinWidget::_clips()},
      {"OblinWidget::_specPatchhide", OblinWidget::_specPatchhide, "oblin/Patchhide",
       OblinWidget::_clips()},
      {"OblinWidget::_specNegative", OblinWidget::_specNegative, "oblin-negative",
       OblinWidget::_clips()},
      {"FustoWidget::_spec", FustoWidget::_spec, "fusto/Default", FustoWidget::_clips()},
  };
}

TEST(CharacterSheetSpecsTest, EverySheetLiesAtItsPathAndHoldsItsCharactersOneTable) {
  for (const SheetFacts& sheet : sheets()) {
    SCOPED_TRACE(sheet.member);
    const MopiSpecRef& spec = sheet.spec();
    const std::string folder = "assets/sprites/mopis/" + sheet.folder;
    EXPECT_EQ(spec->imagePath(), folder + "/sprite_sheet.png");
    EXPECT_EQ(spec->jsonPath(), folder + "/sprite_sheet.json");
    EXPECT_EQ(spec->clips().get(), sheet.clips.get());
    // Made once: every reading gives the same object.
    EXPECT_EQ(sheet.spec().get(), spec.get());
  }
}

TEST(CharacterSheetSpecsTest, SheetsOfOneCharacterDifferByTheirPaths) {
  EXPECT_NE(*RimolaWidget::_spec(), *RimolaWidget::_specThornbell());
  EXPECT_NE(*OblinWidget::_spec(), *OblinWidget::_specNegative());
  EXPECT_EQ(*RimolaWidget::_spec(),
            MopiSpec(RimolaWidget::_spec()->imagePath(), RimolaWidget::_spec()->jsonPath(),
                     RimolaWidget::_clips()));
}

TEST(CharacterSheetSpecsTest, RimolaChoosesItsOwnVariantsAndTheDefaultForAllOthers) {
  const std::vector<std::pair<CharacterVariant, const MopiSpec*>> expected = {
      {CharacterVariant::defaultt, RimolaWidget::_spec().get()},
      {CharacterVariant::oblinGreensprig, RimolaWidget::_spec().get()},
      {CharacterVariant::rimolaThornbell, RimolaWidget::_specThornbell().get()},
      {CharacterVariant::oblinRimecloak, RimolaWidget::_spec().get()},
      {CharacterVariant::oblinPatchhide, RimolaWidget::_spec().get()},
      {CharacterVariant::rimolaStripeling, RimolaWidget::_specStripeling().get()},
      {CharacterVariant::rimolaEmberhull, RimolaWidget::_specEmberhull().get()},
  };
  ASSERT_EQ(expected.size(), kCharacterVariants.size());
  for (const auto& [variant, spec] : expected) {
    EXPECT_EQ(RimolaWidget::specForVariant(variant).get(), spec) << toString(variant);
  }
}

TEST(CharacterSheetSpecsTest, OblinChoosesItsOwnVariantsAndTheNegativeSheetWins) {
  const std::vector<std::pair<CharacterVariant, const MopiSpec*>> expected = {
      {CharacterVariant::defaultt, OblinWidget::_spec().get()},
      {CharacterVariant::oblinGreensprig, OblinWidget::_specGreensprig().get()},
      {CharacterVariant::rimolaThornbell, OblinWidget::_spec().get()},
      {CharacterVariant::oblinRimecloak, OblinWidget::_specRimecloak().get()},
      {CharacterVariant::oblinPatchhide, OblinWidget::_specPatchhide().get()},
      {CharacterVariant::rimolaStripeling, OblinWidget::_spec().get()},
      {CharacterVariant::rimolaEmberhull, OblinWidget::_spec().get()},
  };
  ASSERT_EQ(expected.size(), kCharacterVariants.size());
  for (const auto& [variant, spec] : expected) {
    EXPECT_EQ(OblinWidget::specForVariant(variant, false).get(), spec) << toString(variant);
    EXPECT_EQ(OblinWidget::specForVariant(variant, true).get(), OblinWidget::_specNegative().get())
        << toString(variant);
  }
}

}  // namespace
}  // namespace app
