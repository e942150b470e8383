#pragma once

#include <optional>
#include <string>

#include "app/models/character_variant.h"
#include "app/models/mopi_character_type.h"

namespace app {

// The application's state: the character shown, its colour variant, the player's name as read
// from the store (not trimmed) and the saved top-left corner of the window in logical pixels. An
// immutable value: a change makes a new one.
class PimletState {
 public:
  // The fields `copyWith` replaces; each one left out keeps its value.
  struct Changes {
    std::optional<MopiCharacterType> characterType;
    std::optional<CharacterVariant> variant;
    std::optional<double> windowX;
    std::optional<double> windowY;
  };

  PimletState(MopiCharacterType characterType, CharacterVariant variant,
              std::optional<std::string> playerName, std::optional<double> windowX,
              std::optional<double> windowY);

  MopiCharacterType characterType() const { return _characterType; }
  CharacterVariant variant() const { return _variant; }
  const std::optional<std::string>& playerName() const { return _playerName; }
  std::optional<double> windowX() const { return _windowX; }
  std::optional<double> windowY() const { return _windowY; }

  // The player's name is always taken over, and no field can be set back to none this way.
  PimletState copyWith(const Changes& changes) const;

  friend bool operator==(const PimletState& a, const PimletState& b) = default;

 private:
  MopiCharacterType _characterType;
  CharacterVariant _variant;
  std::optional<std::string> _playerName;
  std::optional<double> _windowX;
  std::optional<double> _windowY;
};

}  // namespace app
