/*
 * Tests ObserverList, where add returns a Subscription that keeps its observer registered for as
 * long as the handle lives or until it is cancelled. Notification errors go to the VirtualTimeLoop
 * while the other observers still run. A handle may outlive its list, and an observer may destroy
 * the list during a notification. Also checks that a LifetimeToken's watch expires only with the
 * object that owns that token.
 */
#include "toolkit/foundation/observer_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/foundation/errors.h"
#include "toolkit/foundation/lifetime_token.h"
#include "toolkit/scheduler/virtual_time_loop.h"

namespace toolkit {
namespace {

TEST(ObserverList, AFailingObserverIsReportedAndTheOthersAreStillTold) {
  VirtualTimeLoop loop;
  ObserverList<int> observers;
  std::vector<int> seen;
  const Subscription first = observers.add([&](int value) { seen.push_back(value); });
  const Subscription failing = observers.add([](int) { throw StateError("observer failed"); });
  const Subscription last = observers.add([&](int value) { seen.push_back(-value); });
  // notify takes no loop argument here, yet the failing observer's error still shows up in the
  // loop built above.
  EXPECT_NO_THROW(observers.notify(7));
  EXPECT_EQ(seen, (std::vector<int>{7, -7}));
  EXPECT_EQ(loop.uncaughtErrorMessages(), std::vector<std::string>{"observer failed"});
}

TEST(ObserverList, AnObserverIsToldForAsLongAsItsHandleLives) {
  ObserverList<int> observers;
  std::vector<int> seen;
  Subscription kept = observers.add([&](int value) { seen.push_back(value); });
  {
    // This handle is destroyed at the end of the block, so its observer is gone before the first
    // notify and -1 is never recorded.
    const Subscription dropped = observers.add([&](int value) { seen.push_back(-value); });
  }
  observers.notify(1);
  // Moving the handle keeps the subscription alive; the moved-from handle does not cancel it.
  Subscription moved = std::move(kept);
  observers.notify(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_TRUE(moved.isActive());
  moved.cancel();
  // A second cancel does nothing.
  moved.cancel();
  EXPECT_FALSE(moved.isActive());
  // Cancelling the last handle leaves the list with no observers, so notify(3) records nothing.
  EXPECT_TRUE(observers.empty());
  observers.notify(3);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(ObserverList, AHandleMayOutliveItsListAndAnObserverMayDestroyIt) {
  // With no type arguments, observers take no arguments.
  auto observers = std::make_unique<ObserverList<>>();
  int calls = 0;
  const Subscription first = observers->add([&] {
    ++calls;
    // The list is destroyed while it is notifying, so the second observer is not called and calls
    // stays 1.
    observers.reset();
  });
  Subscription second = observers->add([&] { ++calls; });
  observers->notify();
  EXPECT_EQ(calls, 1);
  // Cancels a handle whose list no longer exists.
  second.cancel();
}

TEST(LifetimeToken, AWatchExpiresWithTheTokensOwnerNotWithACopy) {
  auto owner = std::make_unique<LifetimeToken>();
  const LifetimeToken::Watch watch = owner->watch();
  // A copied token is a separate token: its watches expire with the copy, and the original's
  // watches expire only with the original.
  auto copy = std::make_unique<LifetimeToken>(*owner);
  const LifetimeToken::Watch copyWatch = copy->watch();
  EXPECT_FALSE(watch.expired());
  copy.reset();
  EXPECT_TRUE(copyWatch.expired());
  EXPECT_FALSE(watch.expired());
  owner.reset();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace toolkit
