#pragma once

#include <array>
#include <string>
#include <string_view>

namespace app {

// A colour variant; the index order is fixed (the shell stores the index). A variant does not name
// its character: any character may be handed any variant, and one of another character selects
// the character's default sheet. `defaultt` is spelt with a double t.
enum class CharacterVariant {
  defaultt,
  oblinGreensprig,
  rimolaThornbell,
  oblinRimecloak,
  oblinPatchhide,
  rimolaStripeling,
  rimolaEmberhull,
};

inline constexpr std::array<CharacterVariant, 7> kCharacterVariants = {
    CharacterVariant::defaultt,        CharacterVariant::oblinGreensprig,
    CharacterVariant::rimolaThornbell, CharacterVariant::oblinRimecloak,
    CharacterVariant::oblinPatchhide,  CharacterVariant::rimolaStripeling,
    CharacterVariant::rimolaEmberhull};

constexpr int indexOf(CharacterVariant variant) {
  return static_cast<int>(variant);
}
// The bare value name ("rimolaStripeling").
std::string_view valueName(CharacterVariant variant);
// "CharacterVariant.rimolaStripeling".
std::string toString(CharacterVariant variant);

}  // namespace app
