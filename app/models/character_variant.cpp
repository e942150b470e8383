/*
 * Names colour variants through a table indexed by enum position.
 */
#include "app/models/character_variant.h"

namespace app {

namespace {
// Entries must follow the enum's order, since lookup is by index.
constexpr std::array<std::string_view, kCharacterVariants.size()> kNames = {
    "defaultt",       "oblinGreensprig",  "rimolaThornbell", "oblinRimecloak",
    "oblinPatchhide", "rimolaStripeling", "rimolaEmberhull"};
}  // namespace

std::string_view valueName(CharacterVariant variant) {
  return kNames.at(indexOf(variant));
}

std::string toString(CharacterVariant variant) {
  return "CharacterVariant." + std::string(valueName(variant));
}

}  // namespace app
