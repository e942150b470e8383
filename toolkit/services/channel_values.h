#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "codec/encodable_value.h"

namespace toolkit {

// Reads of values that arrived from the other side of a channel (replies, event arguments). A
// value of another shape fails with a `FormatError` whose message names `what` (the method or
// event) and the key, so a caller learns exactly what the other side got wrong. Numbers are
// accepted as 64-bit floats or 32- or 64-bit integers and must be finite.
namespace channel_values {

const codec::EncodableMap& map(const codec::EncodableValue& value, std::string_view what);
const codec::EncodableList& list(const codec::EncodableValue& value, std::string_view what);
double number(const codec::EncodableValue& value, std::string_view what);
bool boolean(const codec::EncodableValue& value, std::string_view what);

// The value under `key`, or null when the map has none.
const codec::EncodableValue* find(const codec::EncodableMap& map, std::string_view key);
// The entry under `key`, which must be there.
const codec::EncodableValue& require(const codec::EncodableMap& map, std::string_view key,
                                     std::string_view what);
double number(const codec::EncodableMap& map, std::string_view key, std::string_view what);
bool boolean(const codec::EncodableMap& map, std::string_view key, std::string_view what);
std::string text(const codec::EncodableMap& map, std::string_view key, std::string_view what);
std::int32_t int32(const codec::EncodableMap& map, std::string_view key, std::string_view what);
// An entry that may be missing (or null); when present it must be a map.
const codec::EncodableMap* optionalMap(const codec::EncodableMap& map, std::string_view key,
                                       std::string_view what);

}  // namespace channel_values

}  // namespace toolkit
