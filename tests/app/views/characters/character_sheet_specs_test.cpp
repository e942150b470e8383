// The sheet specs of the three characters and each character's choice of sheet by colour
// variant.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/views/characters/fusto_widget.h"
#include "app/views/characters/oblin_widget.h"
#include "app/views/characters/rimola_widget.h"
#include "tests/support/app/character_view_test_access.h"

namespace app {
namespace {

using testing::CharacterViewTestAccess;

// One row per sheet to check: the member name used to label failures, an accessor that returns the
// spec, the folder below "assets/sprites/mopis/", and the clip table the sheet must point at. The
// accessor is a function, so the test can call it again and check that the same object comes back.
struct SheetFacts {
  std::string member;
  std::function<const MopiSpecRef&()> spec;
  std::string folder;  // under "assets/sprites/mopis/"
  ClipTableRef clips;
};

// Ten sheets: four of Rimola, five of Oblin and one of Fusto. Every sheet of a character is paired
// with that character's single clip table. The negative Oblin sheet sits in "oblin-negative"
// rather than under "oblin/".
std::vector<SheetFacts> sheets() {
  return {
      {"RimolaWidget::_spec", &CharacterViewTestAccess::spec<RimolaWidget>, "rimola/Default",
       CharacterViewTestAccess::clips<RimolaWidget>()},
      {"RimolaWidget::_specThornbell", &CharacterViewTestAccess::rimolaThornbell,
       "rimola/Thornbell", CharacterViewTestAccess::clips<RimolaWidget>()},
      {"RimolaWidget::_specStripeling", &CharacterViewTestAccess::rimolaStripeling,
       "rimola/Stripeling", CharacterViewTestAccess::clips<RimolaWidget>()},
      {"RimolaWidget::_specEmberhull", &CharacterViewTestAccess::rimolaEmberhull,
       "rimola/Emberhull", CharacterViewTestAccess::clips<RimolaWidget>()},
      {"OblinWidget::_spec", &CharacterViewTestAccess::spec<OblinWidget>, "oblin/Default",
       CharacterViewTestAccess::clips<OblinWidget>()},
      {"OblinWidget::_specGreensprig", &CharacterViewTestAccess::oblinGreensprig,
       "oblin/Greensprig", CharacterViewTestAccess::clips<OblinWidget>()},
      {"OblinWidget::_specRimecloak", &CharacterViewTestAccess::oblinRimecloak, "oblin/Rimecloak",
       CharacterViewTestAccess::clips<OblinWidget>()},
      {"OblinWidget::_specPatchhide", &CharacterViewTestAccess::oblinPatchhide, "oblin/Patchhide",
       CharacterViewTestAccess::clips<OblinWidget>()},
      {"OblinWidget::_specNegative", &CharacterViewTestAccess::oblinNegative, "oblin-negative",
       CharacterViewTestAccess::clips<OblinWidget>()},
      {"FustoWidget::_spec", &CharacterViewTestAccess::spec<FustoWidget>, "fusto/Default",
       CharacterViewTestAccess::clips<FustoWidget>()},
  };
}

// For each sheet, both paths are the folder plus a fixed file name. For example,
// "rimola/Thornbell" gives "assets/sprites/mopis/rimola/Thornbell/sprite_sheet.png" and the
// matching ".json".
TEST(CharacterSheetSpecsTest, EverySheetLiesAtItsPathAndHoldsItsCharactersOneTable) {
  for (const SheetFacts& sheet : sheets()) {
    // Labels every failure in this pass with the member name, because the loop otherwise gives no
    // hint which sheet failed.
    SCOPED_TRACE(sheet.member);
    const MopiSpecRef& spec = sheet.spec();
    const std::string folder = "assets/sprites/mopis/" + sheet.folder;
    EXPECT_EQ(spec->imagePath(), folder + "/sprite_sheet.png");
    EXPECT_EQ(spec->jsonPath(), folder + "/sprite_sheet.json");
    // Compares raw pointers, so the sheet must hold the character's very table object, not an
    // equal copy.
    EXPECT_EQ(spec->clips().get(), sheet.clips.get());
    // Made once: every reading gives the same object.
    EXPECT_EQ(sheet.spec().get(), spec.get());
  }
}

// Two sheets of one character share their clip table, so the inequalities can only come from their
// paths. A MopiSpec rebuilt from the same paths and table compares equal, which shows the
// comparison is by value.
TEST(CharacterSheetSpecsTest, SheetsOfOneCharacterDifferByTheirPaths) {
  EXPECT_NE(*CharacterViewTestAccess::spec<RimolaWidget>(),
            *CharacterViewTestAccess::rimolaThornbell());
  EXPECT_NE(*CharacterViewTestAccess::spec<OblinWidget>(),
            *CharacterViewTestAccess::oblinNegative());
  EXPECT_EQ(*CharacterViewTestAccess::spec<RimolaWidget>(),
            MopiSpec(CharacterViewTestAccess::spec<RimolaWidget>()->imagePath(),
                     CharacterViewTestAccess::spec<RimolaWidget>()->jsonPath(),
                     CharacterViewTestAccess::clips<RimolaWidget>()));
}

// All seven variants are listed. The Oblin variants fall back to Rimola's default sheet, while
// each Rimola variant picks its own sheet.
TEST(CharacterSheetSpecsTest, RimolaChoosesItsOwnVariantsAndTheDefaultForAllOthers) {
  const std::vector<std::pair<CharacterVariant, const MopiSpec*>> expected = {
      {CharacterVariant::defaultt, CharacterViewTestAccess::spec<RimolaWidget>().get()},
      {CharacterVariant::oblinGreensprig, CharacterViewTestAccess::spec<RimolaWidget>().get()},
      {CharacterVariant::rimolaThornbell, CharacterViewTestAccess::rimolaThornbell().get()},
      {CharacterVariant::oblinRimecloak, CharacterViewTestAccess::spec<RimolaWidget>().get()},
      {CharacterVariant::oblinPatchhide, CharacterViewTestAccess::spec<RimolaWidget>().get()},
      {CharacterVariant::rimolaStripeling, CharacterViewTestAccess::rimolaStripeling().get()},
      {CharacterVariant::rimolaEmberhull, CharacterViewTestAccess::rimolaEmberhull().get()},
  };
  // The table must cover every variant. If a variant is added to kCharacterVariants without a row
  // here, the test stops before the loop.
  ASSERT_EQ(expected.size(), kCharacterVariants.size());
  for (const auto& [variant, spec] : expected) {
    // Compares pointers, so each variant must give back the shared spec object. toString(variant)
    // names the variant that failed.
    EXPECT_EQ(RimolaWidget::specForVariant(variant).get(), spec) << toString(variant);
  }
}

// With the flag false, Oblin picks its own variant sheets and the default sheet for Rimola's
// variants. With the flag true, the negative sheet is chosen whatever the variant.
TEST(CharacterSheetSpecsTest, OblinChoosesItsOwnVariantsAndTheNegativeSheetWins) {
  const std::vector<std::pair<CharacterVariant, const MopiSpec*>> expected = {
      {CharacterVariant::defaultt, CharacterViewTestAccess::spec<OblinWidget>().get()},
      {CharacterVariant::oblinGreensprig, CharacterViewTestAccess::oblinGreensprig().get()},
      {CharacterVariant::rimolaThornbell, CharacterViewTestAccess::spec<OblinWidget>().get()},
      {CharacterVariant::oblinRimecloak, CharacterViewTestAccess::oblinRimecloak().get()},
      {CharacterVariant::oblinPatchhide, CharacterViewTestAccess::oblinPatchhide().get()},
      {CharacterVariant::rimolaStripeling, CharacterViewTestAccess::spec<OblinWidget>().get()},
      {CharacterVariant::rimolaEmberhull, CharacterViewTestAccess::spec<OblinWidget>().get()},
  };
  ASSERT_EQ(expected.size(), kCharacterVariants.size());
  for (const auto& [variant, spec] : expected) {
    EXPECT_EQ(OblinWidget::specForVariant(variant, false).get(), spec) << toString(variant);
    EXPECT_EQ(OblinWidget::specForVariant(variant, true).get(),
              CharacterViewTestAccess::oblinNegative().get())
        << toString(variant);
  }
}

}  // namespace
}  // namespace app
