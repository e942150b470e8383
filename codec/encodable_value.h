#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "codec/encodable_map.h"

namespace codec {

using EncodableList = std::vector<EncodableValue>;

// A typed value of the standard method encoding: null, bool, 32- and 64-bit integers, 64-bit
// float, text, byte and number lists, list, map. Ordered first by type, then by value, so that
// values can be map keys.
class EncodableValue {
 public:
  using Variant =
      std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string,
                   std::vector<std::uint8_t>, std::vector<std::int32_t>, std::vector<std::int64_t>,
                   std::vector<double>, EncodableList, EncodableMap>;

  EncodableValue() = default;
  EncodableValue(const char* text) : _value(std::string(text)) {}
  template <typename T>
  requires(!std::is_same_v<std::decay_t<T>, EncodableValue> && std::is_constructible_v<Variant, T>)
      EncodableValue(T&& value)
      : _value(std::forward<T>(value)) {}

  const Variant& variant() const { return _value; }
  template <typename T>
  const T* getIf() const {
    return std::get_if<T>(&_value);
  }
  template <typename T>
  bool holds() const {
    return std::holds_alternative<T>(_value);
  }

  bool isNull() const { return holds<std::monostate>(); }
  // A 64-bit float, a 32-bit or a 64-bit integer, as a real; none for any other value.
  std::optional<double> asNumber() const;
  const std::string* asString() const { return getIf<std::string>(); }
  const EncodableMap* asMap() const { return getIf<EncodableMap>(); }
  const EncodableList* asList() const { return getIf<EncodableList>(); }

  friend bool operator==(const EncodableValue& a, const EncodableValue& b);
  friend bool operator<(const EncodableValue& a, const EncodableValue& b);

 private:
  Variant _value;
};

}  // namespace codec
