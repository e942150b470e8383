/*
 * Checks the shape of decoded channel values and turns each mismatch into a FormatError whose
 * message is the caller's `what`, a colon and the problem, with the key in double quotes when one
 * is involved. The plain readers check a value directly. The keyed readers first look the key up
 * through require, so a missing key and a value of the wrong type give different messages. A
 * number passes only when it is finite.
 */
#include "toolkit/services/channel_values.h"

#include <cmath>

#include "toolkit/foundation/errors.h"
#include "toolkit/foundation/gcc12_restrict_quirk.h"

namespace toolkit::channel_values {

namespace {

// Never returns, so each reader can end a failing path with it and needs no return after it.
[[noreturn]] void fail(std::string_view what, const std::string& problem) {
  throw FormatError(std::string(what) + ": " + problem);
}

PIMLET_GCC12_RESTRICT_FALSE_POSITIVE_BEGIN
std::string quoted(std::string_view key) {
  return "\"" + std::string(key) + "\"";
}
PIMLET_GCC12_RESTRICT_FALSE_POSITIVE_END

}  // namespace

const codec::EncodableMap& map(const codec::EncodableValue& value, std::string_view what) {
  const auto* found = value.asMap();
  if (found == nullptr) {
    fail(what, "expected a map");
  }
  return *found;
}

const codec::EncodableList& list(const codec::EncodableValue& value, std::string_view what) {
  const auto* found = value.asList();
  if (found == nullptr) {
    fail(what, "expected a list");
  }
  return *found;
}

double number(const codec::EncodableValue& value, std::string_view what) {
  const std::optional<double> found = value.asNumber();
  if (!found) {
    fail(what, "expected a number");
  }
  // NaN and infinities are rejected even though they read as numbers.
  if (!std::isfinite(*found)) {
    fail(what, "expected a finite number");
  }
  return *found;
}

bool boolean(const codec::EncodableValue& value, std::string_view what) {
  const auto* found = value.getIf<bool>();
  if (found == nullptr) {
    fail(what, "expected a bool");
  }
  return *found;
}

const codec::EncodableValue* find(const codec::EncodableMap& map, std::string_view key) {
  // Keys are looked up as string values, so an entry whose key has another type is never found.
  auto found = map.find(codec::EncodableValue(std::string(key)));
  return found == map.end() ? nullptr : &found->second;
}

const codec::EncodableValue& require(const codec::EncodableMap& map, std::string_view key,
                                     std::string_view what) {
  const codec::EncodableValue* found = find(map, key);
  if (found == nullptr) {
    // Example: what "getSize" with no "w" entry gives `getSize: missing "w"`.
    fail(what, "missing " + quoted(key));
  }
  return *found;
}

double number(const codec::EncodableMap& map, std::string_view key, std::string_view what) {
  // Example: what "getSize" with text under "w" gives `getSize: "w" is not a number`.
  const std::optional<double> found = require(map, key, what).asNumber();
  if (!found) {
    fail(what, quoted(key) + " is not a number");
  }
  if (!std::isfinite(*found)) {
    fail(what, quoted(key) + " is not a finite number");
  }
  return *found;
}

bool boolean(const codec::EncodableMap& map, std::string_view key, std::string_view what) {
  const auto* found = require(map, key, what).getIf<bool>();
  if (found == nullptr) {
    fail(what, quoted(key) + " is not a bool");
  }
  return *found;
}

std::string text(const codec::EncodableMap& map, std::string_view key, std::string_view what) {
  const auto* found = require(map, key, what).asString();
  if (found == nullptr) {
    fail(what, quoted(key) + " is not a text");
  }
  return *found;
}

std::int32_t int32(const codec::EncodableMap& map, std::string_view key, std::string_view what) {
  const codec::EncodableValue& value = require(map, key, what);
  // Either integer width is accepted. A 64-bit value narrows only when it is in range: 5 gives 5,
  // and 3000000000 fails.
  if (const auto* small = value.getIf<std::int32_t>()) {
    return *small;
  }
  if (const auto* large = value.getIf<std::int64_t>()) {
    if (*large >= INT32_MIN && *large <= INT32_MAX) {
      return static_cast<std::int32_t>(*large);
    }
  }
  // A floating value ends here too: 2.0 stored as a double is not taken as an integer.
  fail(what, quoted(key) + " is not a 32-bit integer");
}

const codec::EncodableMap* optionalMap(const codec::EncodableMap& map, std::string_view key,
                                       std::string_view what) {
  const codec::EncodableValue* found = find(map, key);
  // A null entry counts as absent, the same as a missing key; any other value that is not a map
  // fails.
  if (found == nullptr || found->isNull()) {
    return nullptr;
  }
  const auto* inner = found->asMap();
  if (inner == nullptr) {
    fail(what, quoted(key) + " is not a map");
  }
  return inner;
}

}  // namespace toolkit::channel_values
