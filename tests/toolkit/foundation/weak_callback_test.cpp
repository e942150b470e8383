/*
 * Tests weakCallback, which binds a weak reference to an owner to either a member function or a
 * callable that receives the owner first. The returned function calls through while the owner
 * lives. Once the owner is gone it does nothing and returns a value-initialised result. During a
 * call it holds the owner, so the owner cannot be destroyed partway through.
 */
#include "toolkit/foundation/weak_callback.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace toolkit {
namespace {

// Its members cover no arguments, two arguments, and bool and string results, so each kind of
// signature is exercised.
struct Owner {
  std::vector<std::string> calls;
  void tapped() { calls.push_back("tapped"); }
  void moved(int dx, int dy) {
    calls.push_back("moved " + std::to_string(dx) + " " + std::to_string(dy));
  }
  bool canWalk() const { return true; }
  std::string name() const { return "owner"; }
};

TEST(WeakCallback, CallsTheOwnerWhileItLivesAndNothingOnceItIsGone) {
  auto owner = std::make_shared<Owner>();
  // The owner is passed as a shared_ptr, but the returned callbacks keep only a weak reference to
  // it.
  const std::function<void()> onTap = weakCallback(owner, &Owner::tapped);
  const std::function<void(int, int)> onMove = weakCallback(owner, &Owner::moved);
  const std::function<bool()> canWalk = weakCallback(owner, &Owner::canWalk);
  const std::function<std::string()> name = weakCallback(owner, &Owner::name);

  onTap();
  onMove(3, -4);
  EXPECT_TRUE(canWalk());
  EXPECT_EQ(name(), "owner");
  EXPECT_EQ(owner->calls, (std::vector<std::string>{"tapped", "moved 3 -4"}));

  const std::weak_ptr<Owner> watch = owner;
  owner.reset();
  ASSERT_TRUE(watch.expired()) << "the callbacks do not keep their owner alive";
  onTap();
  onMove(1, 1);
  EXPECT_FALSE(canWalk()) << "a gone owner gives the value-initialised result";
  // A value-initialised string is empty.
  EXPECT_EQ(name(), "");
}

TEST(WeakCallback, TakesACallableThatGetsTheOwnerFirst) {
  auto owner = std::make_shared<Owner>();
  int extra = 0;
  const std::function<void(int)> onStep =
      weakCallback(std::weak_ptr<Owner>(owner), [&extra](Owner& self, int step) {
        self.tapped();
        extra += step;
      });
  onStep(2);
  EXPECT_EQ(owner->calls, std::vector<std::string>{"tapped"});
  EXPECT_EQ(extra, 2);
  owner.reset();
  onStep(5);
  // After the owner is gone the callable is not invoked at all, so extra stays 2.
  EXPECT_EQ(extra, 2);
}

// Holds a pointer to the only shared_ptr that owns it, so it can drop its own last outside
// reference from inside a call.
struct SelfDropping : std::enable_shared_from_this<SelfDropping> {
  std::shared_ptr<SelfDropping>* holder = nullptr;
  bool finished = false;
  void dropHolderThenFinish() {
    holder->reset();
    finished = true;  // still alive: the callback holds it for the call
  }
};

TEST(WeakCallback, HoldsTheOwnerForTheLengthOfACall) {
  auto owner = std::make_shared<SelfDropping>();
  owner->holder = &owner;
  const std::weak_ptr<SelfDropping> watch = owner;
  bool finished = false;
  const std::function<void()> callback = weakCallback(owner, [&finished](SelfDropping& self) {
    self.dropHolderThenFinish();
    // Reading self after the holder is reset works only because the callback holds a strong
    // reference for the duration of the call.
    finished = self.finished;
  });
  callback();
  EXPECT_TRUE(finished);
  // The callback's reference ends with the call, which was the last one, so the object is
  // destroyed.
  EXPECT_TRUE(watch.expired()) << "released after the call";
}

}  // namespace
}  // namespace toolkit
