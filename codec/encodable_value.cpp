/*
 * Implements reading a value as a number, and the equality and ordering of values, which compare
 * the variant's alternative index first and only then the values held.
 */
#include "codec/encodable_value.h"

#include <algorithm>

namespace codec {

std::optional<double> EncodableValue::asNumber() const {
  // Integers beyond 2^53 in magnitude round to the nearest double.
  if (const auto* real = getIf<double>()) {
    return *real;
  }
  if (const auto* small = getIf<std::int32_t>()) {
    return static_cast<double>(*small);
  }
  if (const auto* large = getIf<std::int64_t>()) {
    return static_cast<double>(*large);
  }
  return std::nullopt;
}

bool operator==(const EncodableValue& a, const EncodableValue& b) {
  if (a._value.index() != b._value.index()) {
    return false;
  }
  return std::visit(
      [&b](const auto& left) {
        using T = std::decay_t<decltype(left)>;
        // The dereference is sound: equal indices mean b holds a T as well.
        const T& right = *std::get_if<T>(&b._value);
        if constexpr (std::is_same_v<T, std::monostate>) {
          return true;
        } else if constexpr (std::is_same_v<T, EncodableList>) {
          return std::equal(left.begin(), left.end(), right.begin(), right.end());
        } else {
          return left == right;
        }
      },
      a._value);
}

bool operator<(const EncodableValue& a, const EncodableValue& b) {
  if (a._value.index() != b._value.index()) {
    // The type decides first: an int32 of 5 sorts before an int64 of 1, because int32 comes
    // earlier in the variant.
    return a._value.index() < b._value.index();
  }
  return std::visit(
      [&b](const auto& left) {
        using T = std::decay_t<decltype(left)>;
        const T& right = *std::get_if<T>(&b._value);
        if constexpr (std::is_same_v<T, std::monostate>) {
          return false;
        } else if constexpr (std::is_same_v<T, EncodableList>) {
          // Compares element by element with EncodableValue's own operator<, so a proper prefix
          // sorts first.
          return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
        } else {
          return left < right;
        }
      },
      a._value);
}

}  // namespace codec
