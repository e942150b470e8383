/*
 * Tests Notifier through a small subclass that can fire it. The tests cover listeners cancelled
 * partway through a notification, a listener that destroys its own notifier, and throwing
 * listeners, whose errors go to the VirtualTimeLoop while the rest are still called. They also
 * check that dispose drops every listener and can be called twice.
 */
#include "toolkit/foundation/notifier.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/foundation/errors.h"
#include "toolkit/scheduler/virtual_time_loop.h"

namespace toolkit {
namespace {

// Gives the tests a public way to call notifyListeners.
class TestNotifier : public Notifier {
 public:
  void fire() { notifyListeners(); }
};

TEST(Notifier, ListenersRemovedDuringANotificationAreNotCalledLater) {
  TestNotifier notifier;
  std::vector<int> calls;
  // Declared before the first listener is added so that the first listener's lambda can capture it
  // by reference and cancel it.
  Subscription second;
  const Subscription first = notifier.addListener([&] {
    calls.push_back(1);
    second.cancel();
  });
  second = notifier.addListener([&] { calls.push_back(2); });
  notifier.fire();
  notifier.fire();
  // The first fire cancels the second listener before its turn comes, so neither fire reaches it
  // and only the two 1s are recorded.
  EXPECT_EQ(calls, (std::vector<int>{1, 1}));
}

TEST(Notifier, AListenerMayDestroyItsNotifier) {
  auto notifier = std::make_unique<TestNotifier>();
  int calls = 0;
  const Subscription first = notifier->addListener([&] {
    ++calls;
    // Destroys the notifier while its own notification is still running; the second listener must
    // then not be called.
    notifier.reset();
  });
  const Subscription second = notifier->addListener([&] { ++calls; });
  notifier->fire();
  EXPECT_EQ(calls, 1);
}

TEST(Notifier, AFailingListenerIsReportedAndTheOthersAreStillTold) {
  VirtualTimeLoop loop;
  TestNotifier notifier;
  std::vector<int> calls;
  const Subscription first = notifier.addListener([&] { calls.push_back(1); });
  const Subscription failing = notifier.addListener([] { throw StateError("listener failed"); });
  const Subscription last = notifier.addListener([&] { calls.push_back(3); });
  EXPECT_NO_THROW(notifier.fire());
  EXPECT_NO_THROW(notifier.fire());
  EXPECT_EQ(calls, (std::vector<int>{1, 3, 1, 3}));
  // One message is recorded for each of the two fires, so a failing listener stays subscribed and
  // fails again.
  EXPECT_EQ(loop.uncaughtErrorMessages(), (std::vector<std::string>(2, "listener failed")));
}

TEST(Notifier, DisposeDropsListenersAndStaysSafeToCall) {
  TestNotifier notifier;
  int calls = 0;
  const Subscription listening = notifier.addListener([&] { ++calls; });
  // The subscription still lives after this, so dispose must cope with a handle that outlasts its
  // removed listener.
  notifier.dispose();
  notifier.fire();
  notifier.dispose();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(notifier.hasListeners());
}

}  // namespace
}  // namespace toolkit
