/*
 * Lists the three characters the generator draws, each pairing its sheet name with its body plan,
 * the app's clip rows and its colour variants.
 */
#include "character_art.h"

#include "app/views/characters/fusto_clip_rows.h"
#include "app/views/characters/oblin_clip_rows.h"
#include "app/views/characters/rimola_clip_rows.h"
#include "character_variants.h"

namespace asset_generator {

std::vector<CharacterArt> allCharacters() {
  return {
      {"rimola", rimolaBody(), app::rimolaClipRows(), rimolaVariants()},
      {"oblin", oblinBody(), app::oblinClipRows(), oblinVariants()},
      {"fusto", fustoBody(), app::fustoClipRows(), fustoVariants()},
  };
}

}  // namespace asset_generator
