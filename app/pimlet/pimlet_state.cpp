/*
 * Builds the immutable state value and derives changed copies of it; `copyWith` makes a new value
 * field by field, taking each change that is present.
 */
#include "app/pimlet/pimlet_state.h"

#include <utility>

namespace app {

PimletState::PimletState(MopiCharacterType characterType, CharacterVariant variant,
                         std::optional<std::string> playerName, std::optional<double> windowX,
                         std::optional<double> windowY)
    : _characterType(characterType),
      _variant(variant),
      _playerName(std::move(playerName)),
      _windowX(windowX),
      _windowY(windowY) {}

PimletState PimletState::copyWith(const Changes& changes) const {
  // The coordinates are optionals on both sides, so the whole optional is chosen, not unwrapped: a
  // present change replaces the field, and otherwise the stored value, possibly none, stays.
  return PimletState(changes.characterType.value_or(_characterType),
                     changes.variant.value_or(_variant), _playerName,
                     changes.windowX ? changes.windowX : _windowX,
                     changes.windowY ? changes.windowY : _windowY);
}

}  // namespace app
