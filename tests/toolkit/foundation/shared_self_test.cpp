/*
 * Checks that sharedSelf and weakSelf, called on an object whose base derives from
 * enable_shared_from_this, return pointers typed as the derived class that share ownership with
 * the object's existing owner.
 */
#include "toolkit/foundation/shared_self.h"

#include <gtest/gtest.h>

#include <memory>

namespace toolkit {
namespace {

struct Base : std::enable_shared_from_this<Base> {
  virtual ~Base() = default;
};
struct Derived final : Base {
  int value = 42;
};

TEST(SharedSelf, GivesTheObjectAsItsOwnTypeSharingItsOwnership) {
  auto owner = std::make_shared<Derived>();
  std::shared_ptr<Derived> self = sharedSelf(*owner);
  EXPECT_EQ(self.get(), owner.get());
  EXPECT_EQ(self->value, 42);
  // The original owner plus self gives a count of 2.
  EXPECT_EQ(owner.use_count(), 2);

  const Derived& constant = *owner;
  // Works through a const reference as well.
  EXPECT_EQ(sharedSelf(constant).get(), owner.get());

  const std::weak_ptr<Derived> weak = weakSelf(*owner);
  owner.reset();
  EXPECT_FALSE(weak.expired()) << "the shared handle keeps it alive";
  self.reset();
  EXPECT_TRUE(weak.expired()) << "the weak one does not";
}

}  // namespace
}  // namespace toolkit
