#pragma once

#include <string>

#include "toolkit/widgets/framework/key.h"

namespace toolkit {

// A key that is its text: two value keys with the same text are equal.
class ValueKey final : public Key {
 public:
  explicit ValueKey(std::string value) : _value(std::move(value)) {}
  static KeyRef make(std::string value) {
    return std::make_shared<const ValueKey>(std::move(value));
  }

  const std::string& value() const { return _value; }
  bool equals(const Key& other) const override;

 private:
  std::string _value;
};

}  // namespace toolkit
