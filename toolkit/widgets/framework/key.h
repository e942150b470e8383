#pragma once

#include <memory>

namespace toolkit {

// Tells apart descriptions of the same type at the same place of the tree: an element keeps its
// state for a new description only when both keys are absent or equal.
class Key {
 public:
  virtual ~Key() = default;
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;

  virtual bool equals(const Key& other) const = 0;

 protected:
  Key() = default;
};

using KeyRef = std::shared_ptr<const Key>;

// Both absent, or equal.
bool keysEqual(const KeyRef& a, const KeyRef& b);

}  // namespace toolkit
