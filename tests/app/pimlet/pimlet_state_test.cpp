/*
 * Checks copyWith on the pimlet state. A field given in the argument replaces the old one and a
 * field left out is kept. An empty optional counts as left out, so copyWith cannot turn a set
 * window position or name back to none.
 */
#include "app/pimlet/pimlet_state.h"

#include <gtest/gtest.h>

namespace app {
namespace {

const PimletState kShown(MopiCharacterType::rimola, CharacterVariant::rimolaThornbell, "Zoë", 120.0,
                         80.0);

TEST(PimletState, CopyWithReplacesWhatIsGivenAndKeepsTheRest) {
  EXPECT_EQ(kShown.copyWith({}), kShown);
  const PimletState moved = kShown.copyWith({.windowX = 5.5, .windowY = -3.0});
  EXPECT_EQ(moved, PimletState(MopiCharacterType::rimola, CharacterVariant::rimolaThornbell, "Zoë",
                               5.5, -3.0));
  const PimletState switched = kShown.copyWith(
      {.characterType = MopiCharacterType::oblin, .variant = CharacterVariant::defaultt});
  EXPECT_EQ(switched,
            PimletState(MopiCharacterType::oblin, CharacterVariant::defaultt, "Zoë", 120.0, 80.0));
}

// Passing std::nullopt for windowX or windowY leaves the current value in place, whether that is
// none or 10.0.
TEST(PimletState, CopyWithSetsNoFieldBackToNone) {
  const PimletState unplaced(MopiCharacterType::fusto, CharacterVariant::defaultt, std::nullopt,
                             std::nullopt, std::nullopt);
  EXPECT_EQ(unplaced.copyWith({.windowX = std::nullopt}), unplaced);
  const PimletState halfPlaced = unplaced.copyWith({.windowX = 10.0});
  EXPECT_EQ(halfPlaced.windowX(), 10.0);
  EXPECT_EQ(halfPlaced.windowY(), std::nullopt);
  EXPECT_EQ(halfPlaced.copyWith({.windowY = std::nullopt}).windowX(), 10.0);
  EXPECT_EQ(kShown.copyWith({.windowX = 1.0}).playerName(), "Zoë");
}

}  // namespace
}  // namespace app
