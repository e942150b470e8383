#pragma once

#include <memory>

namespace toolkit {

// The shared handle of `object` as its own type, for an object owned by a `std::shared_ptr`
// whose class derives from `std::enable_shared_from_this` through a base (a view's state, say):
// what a continuation keeps alive, or holds weakly, without a cast at every use.
template <typename T>
std::shared_ptr<T> sharedSelf(T& object) {
  return std::static_pointer_cast<T>(object.shared_from_this());
}

template <typename T>
std::weak_ptr<T> weakSelf(T& object) {
  return sharedSelf(object);
}

}  // namespace toolkit
