#pragma once

#include <span>

#include "app/models/mopi_character_type.h"
#include "app/pimlet/pimlet_state.h"
#include "toolkit/async/future.h"

namespace app {

// Reads the application's state from the preferences store at start-up and writes it back. It
// holds nothing of its own: `init` and `persist` each ask the store for its one shared instance
// first.
//
// The stored keys: "companion_character_type" (text: the character's value name),
// "companion_variant_index" (integer), "companion_player_name" (text), "companion_window_x" and
// "companion_window_y" (reals); "companion_character_index" is removed by every save.
class PimletBootstrap {
 public:
  PimletBootstrap() = delete;

  // The stored state. A character name that is not one of `selectableCharacters`, exactly, gives
  // fusto; a variant index outside 0 to 6 gives the default variant; the player's name is taken
  // as stored; a coordinate that is missing, of another type or farther out than any window can
  // be gives none. Fails only when the store cannot be had.
  static toolkit::Future<PimletState> init();

  // Writes `state` one key after the other, each write awaited before the next; a failed write
  // ends the save there and fails the returned future. The player's name is saved trimmed, and
  // removed when nothing is left; the position is saved only when both coordinates are set, and
  // otherwise both keys are removed.
  static toolkit::Future<void> persist(PimletState state);

  // The characters the shell offers and accepts from the store: fusto, oblin and rimola.
  static std::span<const MopiCharacterType> selectableCharacters();
};

}  // namespace app
