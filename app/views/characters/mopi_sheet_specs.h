#pragma once

#include <string_view>
#include <vector>

#include "app/models/character_variant.h"
#include "app/views/characters/character_sheets.h"
#include "app/views/characters/mopi_spec.h"

namespace app {

// The sheet specs of one character: one for each of its rows in the sheet table, each holding the
// character's one clip table. A character keeps its sheet specs for the life of the process, so
// every view of a sheet is handed the same spec.
class MopiSheetSpecs final {
 public:
  // Fails with a state error when the table gives `character` no default sheet.
  MopiSheetSpecs(std::string_view character, const ClipTableRef& clips);
  MopiSheetSpecs(const MopiSheetSpecs&) = delete;
  MopiSheetSpecs& operator=(const MopiSheetSpecs&) = delete;

  // The sheet in the colours of `variant`; the default sheet for a variant the character has no
  // sheet of.
  const MopiSpecRef& forVariant(CharacterVariant variant) const;
  // The colour negative of the default sheet; a state error for a character that has none.
  const MopiSpecRef& negative() const;

 private:
  struct Entry {
    CharacterSheet sheet;
    MopiSpecRef spec;
  };
  const Entry* _find(SheetColours colours, CharacterVariant variant) const;

  std::string_view _character;
  std::vector<Entry> _entries;
};

}  // namespace app
