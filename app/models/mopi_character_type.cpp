/*
 * Names character types through a table indexed by enum position.
 */
#include "app/models/mopi_character_type.h"

namespace app {

namespace {
constexpr std::array<std::string_view, kMopiCharacterTypes.size()> kNames = {
    "empty", "oblin", "oblinNegative", "rimola", "fusto"};
}  // namespace

std::string_view valueName(MopiCharacterType type) {
  // at() throws std::out_of_range for an index outside the five names.
  return kNames.at(indexOf(type));
}

std::string toString(MopiCharacterType type) {
  return "MopiCharacterType." + std::string(valueName(type));
}

}  // namespace app
