/*
 * Compares keys by their text, and only against other value keys.
 */
#include "toolkit/widgets/framework/value_key.h"

namespace toolkit {

bool ValueKey::equals(const Key& other) const {
  const auto* value = dynamic_cast<const ValueKey*>(&other);
  return value != nullptr && value->_value == _value;
}

}  // namespace toolkit
