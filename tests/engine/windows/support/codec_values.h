#pragma once

#include <initializer_list>
#include <optional>
#include <utility>

#include "codec/encodable_value.h"

namespace testsupport {

// A map value from key-value pairs, for call arguments.
codec::EncodableValue map(
    std::initializer_list<std::pair<const char*, codec::EncodableValue>> entries);
std::optional<codec::EncodableValue> valueAt(const codec::EncodableValue& map, const char* key);

}  // namespace testsupport
