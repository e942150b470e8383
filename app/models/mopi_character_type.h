#pragma once

#include <array>
#include <string>
#include <string_view>

namespace app {

// Which character is shown; the index order is fixed (the builder switches on it, the shell stores
// the value name).
enum class MopiCharacterType { empty, oblin, oblinNegative, rimola, fusto };

inline constexpr std::array<MopiCharacterType, 5> kMopiCharacterTypes = {
    MopiCharacterType::empty, MopiCharacterType::oblin, MopiCharacterType::oblinNegative,
    MopiCharacterType::rimola, MopiCharacterType::fusto};

constexpr int indexOf(MopiCharacterType type) {
  return static_cast<int>(type);
}
// The bare value name ("oblinNegative").
std::string_view valueName(MopiCharacterType type);
// "MopiCharacterType.oblinNegative".
std::string toString(MopiCharacterType type);

}  // namespace app
