#pragma once

#include <memory>

namespace toolkit {

// Tells a callback that may run after its owner is gone (a listener that destroys the object that
// called it, a reply that comes late) whether the owner still lives: the owner holds the token,
// the callback a watch taken from it. A copy of an owner is another owner, with a token of its own.
class LifetimeToken {
 public:
  class Watch {
   public:
    // True once the token's owner is destroyed.
    bool expired() const { return _life.expired(); }

   private:
    friend class LifetimeToken;
    explicit Watch(std::weak_ptr<const bool> life) : _life(std::move(life)) {}
    std::weak_ptr<const bool> _life;
  };

  LifetimeToken() = default;
  LifetimeToken(const LifetimeToken&) {}
  LifetimeToken& operator=(const LifetimeToken&) { return *this; }

  Watch watch() const { return Watch(_life); }

 private:
  std::shared_ptr<const bool> _life = std::make_shared<const bool>(true);
};

}  // namespace toolkit
