/*
 * Test helpers that build a map value from C-string keys and look such a key up again, wrapping
 * each key as a string value both ways so the two sides agree.
 */
#include "tests/engine/windows/support/codec_values.h"

namespace testsupport {

codec::EncodableValue map(
    std::initializer_list<std::pair<const char*, codec::EncodableValue>> entries) {
  codec::EncodableMap result;
  for (const auto& [key, value] : entries) {
    result.emplace(codec::EncodableValue(key), value);
  }
  return codec::EncodableValue(std::move(result));
}

// Yields a copy of the entry, or nothing when the value is not a map or has no such key.
std::optional<codec::EncodableValue> valueAt(const codec::EncodableValue& map, const char* key) {
  const codec::EncodableMap* entries = map.asMap();
  if (entries == nullptr) {
    return std::nullopt;
  }
  auto found = entries->find(codec::EncodableValue(key));
  if (found == entries->end()) {
    return std::nullopt;
  }
  return found->second;
}

}  // namespace testsupport
