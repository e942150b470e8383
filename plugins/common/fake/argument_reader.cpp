/*
 * Reads typed values from a call's argument map, turning any missing or ill-typed value into a
 * BadArguments exception. The constructor checks the map once; each typed read goes through
 * require, which finds the key, and refuse, which builds the message. A missing key of a method
 * `setBounds` thus reads `setBounds: "width" is missing`.
 */
#include "plugins/common/fake/argument_reader.h"

#include <cmath>

namespace plugins::fake {

// Throws here when the arguments are not a map, so every later read may use `_map` without a
// check.
ArgumentReader::ArgumentReader(const codec::EncodableValue& arguments, std::string method)
    : _map(arguments.asMap()), _method(std::move(method)) {
  if (_map == nullptr) {
    throw BadArguments(_method + " requires a map");
  }
}

void ArgumentReader::refuse(const std::string& key, const std::string& problem) const {
  throw BadArguments(_method + ": \"" + key + "\" " + problem);
}

const codec::EncodableValue* ArgumentReader::find(const std::string& key) const {
  // Keys are looked up as string values only.
  auto found = _map->find(codec::EncodableValue(key));
  return found == _map->end() ? nullptr : &found->second;
}

const codec::EncodableValue& ArgumentReader::require(const std::string& key) const {
  const codec::EncodableValue* found = find(key);
  if (found == nullptr) {
    refuse(key, "is missing");
  }
  return *found;
}

double ArgumentReader::number(const std::string& key) const {
  const std::optional<double> value = require(key).asNumber();
  if (!value) {
    refuse(key, "is not a number");
  }
  // Rejects NaN and both infinities after the type check has passed.
  if (!std::isfinite(*value)) {
    refuse(key, "is not finite");
  }
  return *value;
}

double ArgumentReader::extent(const std::string& key) const {
  const double value = number(key);
  // Only the sign is checked; 0 is accepted.
  if (value < 0) {
    refuse(key, "is negative");
  }
  return value;
}

bool ArgumentReader::boolean(const std::string& key) const {
  // Only a stored bool is accepted; numbers are not turned into bools.
  const bool* value = require(key).getIf<bool>();
  if (value == nullptr) {
    refuse(key, "is not a bool");
  }
  return *value;
}

std::string ArgumentReader::text(const std::string& key) const {
  const std::string* value = require(key).asString();
  if (value == nullptr) {
    refuse(key, "is not a text");
  }
  return *value;
}

std::int32_t ArgumentReader::int32(const std::string& key) const {
  const codec::EncodableValue& value = require(key);
  // A 32-bit value is returned as is; a 64-bit one only within range, so 2147483647 passes and
  // 2147483648 is refused.
  if (const auto* small = value.getIf<std::int32_t>()) {
    return *small;
  }
  if (const auto* large = value.getIf<std::int64_t>();
      large != nullptr && *large >= INT32_MIN && *large <= INT32_MAX) {
    return static_cast<std::int32_t>(*large);
  }
  // `refuse` never returns, so the function needs no return after it.
  refuse(key, "is not a 32-bit integer");
}

}  // namespace plugins::fake
