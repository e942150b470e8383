/*
 * Maps the application's state to and from preference keys. Loading reads each key on its own and
 * replaces a missing or out-of-range value with a default or none, so a damaged store still gives
 * a usable state. Saving writes the keys in a fixed order and drops an old character-index key.
 * Before the player's name is stored, the trimming helper here decodes it as UTF-8 and strips
 * Unicode white space from both ends.
 */
#include "app/pimlet/pimlet_bootstrap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "toolkit/services/preferences_store.h"
#include "toolkit/text/utf8.h"

namespace app {

namespace {

using toolkit::PreferencesStore;

constexpr std::string_view kCharacterTypeKey = "companion_character_type";
constexpr std::string_view kCharacterIndexKey = "companion_character_index";
constexpr std::string_view kVariantIndexKey = "companion_variant_index";
constexpr std::string_view kPlayerNameKey = "companion_player_name";
constexpr std::string_view kWindowXKey = "companion_window_x";
constexpr std::string_view kWindowYKey = "companion_window_y";

// The store reader and the tray menu both go through this list, and the menu lists the characters
// in this order.
constexpr std::array<MopiCharacterType, 3> kSelectableCharacters = {
    MopiCharacterType::fusto, MopiCharacterType::oblin, MopiCharacterType::rimola};

// Windows keeps windows within ±32767 device pixels, and a logical pixel is at least one device
// pixel: a stored coordinate beyond that was never a window's, and would misplace it.
constexpr double kFarthestCoordinate = 32767.0;

// The stored text must equal a selectable value name exactly; a missing key, a different case or a
// type outside this list, such as oblinNegative, gives fusto.
MopiCharacterType readCharacterType(const PreferencesStore& store) {
  const std::optional<std::string> name = store.getString(kCharacterTypeKey);
  if (name) {
    for (MopiCharacterType type : kSelectableCharacters) {
      if (valueName(type) == *name) {
        return type;
      }
    }
  }
  return MopiCharacterType::fusto;
}

CharacterVariant readVariant(const PreferencesStore& store) {
  const std::optional<std::int64_t> index = store.getInt(kVariantIndexKey);
  // The index is bounds-checked before it is used: with seven variants a stored 7 fails `7 < 7`
  // and gives the default.
  if (index && *index >= 0 && *index < static_cast<std::int64_t>(kCharacterVariants.size())) {
    return kCharacterVariants[static_cast<std::size_t>(*index)];
  }
  return CharacterVariant::defaultt;
}

std::optional<double> readCoordinate(const PreferencesStore& store, std::string_view key) {
  const std::optional<double> value = store.getDouble(key);
  // NaN and infinities fail isfinite, and a stored 40000 fails the bound; both read as none, the
  // same as a missing key.
  if (value && std::isfinite(*value) && std::abs(*value) <= kFarthestCoordinate) {
    return value;
  }
  return std::nullopt;
}

// Code points of Unicode's White_Space property.
bool isWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

std::string trimmed(std::string_view text) {
  // start begins past the end and end at 0, so empty or all-white-space text leaves start >= end
  // and gives an empty string.
  std::size_t start = text.size();
  std::size_t end = 0;
  for (std::size_t offset = 0; offset < text.size();) {
    const toolkit::Utf8CodePoint codePoint = toolkit::decodeUtf8(text, offset);
    if (!isWhiteSpace(codePoint.value)) {
      // start keeps the first non-space offset and end moves past each later non-space code point,
      // so inner spaces survive: "  Ann Lee " gives "Ann Lee".
      start = std::min(start, offset);
      end = offset + codePoint.length;
    }
    offset += codePoint.length;
  }
  return start < end ? std::string(text.substr(start, end - start)) : std::string();
}

}  // namespace

std::span<const MopiCharacterType> PimletBootstrap::selectableCharacters() {
  return kSelectableCharacters;
}

toolkit::Future<PimletState> PimletBootstrap::init() {
  const std::shared_ptr<PreferencesStore> store = co_await PreferencesStore::getInstance();
  const MopiCharacterType characterType = readCharacterType(*store);
  const CharacterVariant variant = readVariant(*store);
  std::optional<std::string> playerName = store->getString(kPlayerNameKey);
  const std::optional<double> windowX = readCoordinate(*store, kWindowXKey);
  const std::optional<double> windowY = readCoordinate(*store, kWindowYKey);
  co_return PimletState(characterType, variant, std::move(playerName), windowX, windowY);
}

toolkit::Future<void> PimletBootstrap::persist(PimletState state) {
  const std::shared_ptr<PreferencesStore> store = co_await PreferencesStore::getInstance();
  co_await store->setString(kCharacterTypeKey, std::string(valueName(state.characterType())));
  // The character-index key is removed on every save, so after any save only the name-based
  // character key is left.
  co_await store->remove(kCharacterIndexKey);
  co_await store->setInt(kVariantIndexKey, indexOf(state.variant()));
  const std::string playerName = trimmed(state.playerName().value_or(""));
  if (!playerName.empty()) {
    co_await store->setString(kPlayerNameKey, playerName);
  } else {
    co_await store->remove(kPlayerNameKey);
  }
  // The position is stored only as a pair; with one coordinate missing, both keys are removed, so
  // a later load never finds half a position.
  if (state.windowX() && state.windowY()) {
    co_await store->setDouble(kWindowXKey, *state.windowX());
    co_await store->setDouble(kWindowYKey, *state.windowY());
  } else {
    co_await store->remove(kWindowXKey);
    co_await store->remove(kWindowYKey);
  }
}

}  // namespace app
