/*
 * Builds one spec for each sheet-table row of a character, all sharing the given clip table, and
 * finds them by colours and variant with a linear scan. The default sheet is required when the
 * object is built, so forVariant can always fall back to it; the negative sheet is checked only
 * when it is asked for.
 */
#include "app/views/characters/mopi_sheet_specs.h"

#include <string>

#include "toolkit/foundation/errors.h"

namespace app {

MopiSheetSpecs::MopiSheetSpecs(std::string_view character, const ClipTableRef& clips)
    : _character(character) {
  for (const CharacterSheet& sheet : characterSheets()) {
    if (sheet.character != character) {
      continue;
    }
    // Each row's folder gives both paths: a folder "x" yields
    // assets/sprites/mopis/x/sprite_sheet.png and assets/sprites/mopis/x/sprite_sheet.json.
    const std::string folder = "assets/sprites/mopis/" + std::string(sheet.folder);
    _entries.push_back(
        {sheet, std::make_shared<const MopiSpec>(folder + "/sprite_sheet.png",
                                                 folder + "/sprite_sheet.json", clips)});
  }
  // Failing here is what lets forVariant dereference its fallback lookup without a null check.
  if (_find(SheetColours::variant, CharacterVariant::defaultt) == nullptr) {
    throw toolkit::StateError("The sheet table gives " + std::string(character) +
                              " no default sheet");
  }
}

const MopiSpecRef& MopiSheetSpecs::forVariant(CharacterVariant variant) const {
  const Entry* entry = _find(SheetColours::variant, variant);
  return (entry ? entry : _find(SheetColours::variant, CharacterVariant::defaultt))->spec;
}

const MopiSpecRef& MopiSheetSpecs::negative() const {
  const Entry* entry = _find(SheetColours::negative, CharacterVariant::defaultt);
  if (entry == nullptr) {
    throw toolkit::StateError("The sheet table gives " + std::string(_character) +
                              " no negative sheet");
  }
  return entry->spec;
}

const MopiSheetSpecs::Entry* MopiSheetSpecs::_find(SheetColours colours,
                                                   CharacterVariant variant) const {
  for (const Entry& entry : _entries) {
    // The first matching row wins, so a duplicate row for the same colours and variant is never
    // returned.
    if (entry.sheet.colours == colours && entry.sheet.variant == variant) {
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace app
