#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace toolkit {

// A callback that holds `owner` weakly. While the owner lives, a call runs `action` on it with
// the call's arguments: `action` is a member function of the owner, or a callable that takes the
// owner first. Once the owner is gone a call does nothing and gives a value-initialised result
// (false, zero, an empty handle). The owner is held for the length of a call, so the action may
// drop the last other handle on it.
template <typename Owner, typename Action>
auto weakCallback(std::weak_ptr<Owner> owner, Action action) {
  return [owner = std::move(owner), action = std::move(action)](auto&&... arguments) {
    using Result =
        std::decay_t<std::invoke_result_t<const Action&, Owner&, decltype(arguments)...>>;
    const std::shared_ptr<Owner> alive = owner.lock();
    if constexpr (std::is_void_v<Result>) {
      if (alive) {
        std::invoke(action, *alive, std::forward<decltype(arguments)>(arguments)...);
      }
    } else {
      if (!alive) {
        return Result{};
      }
      return Result(std::invoke(action, *alive, std::forward<decltype(arguments)>(arguments)...));
    }
  };
}

template <typename Owner, typename Action>
auto weakCallback(const std::shared_ptr<Owner>& owner, Action action) {
  return weakCallback(std::weak_ptr<Owner>(owner), std::move(action));
}

}  // namespace toolkit
