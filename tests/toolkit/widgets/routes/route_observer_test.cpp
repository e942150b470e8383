/*
 * Checks how a RouteObserver answers subscriptions from a RouteAware and how a view finds the
 * route around it. CountingRouteAware counts didPush calls, which shows when the observer treats a
 * subscription as a new one.
 */
#include "toolkit/widgets/routes/route_observer.h"

#include <gtest/gtest.h>

#include "tests/support/toolkit/probe.h"
#include "tests/support/toolkit/view_tester.h"
#include "toolkit/widgets/routes/modal_route.h"
#include "toolkit/widgets/routes/page_route.h"
#include "toolkit/widgets/routes/route_aware.h"
#include "toolkit/widgets/routes/route_scope.h"

namespace toolkit::testing {
namespace {

// Counts the didPush calls it gets, and nothing else.
class CountingRouteAware final : public RouteAware {
 public:
  void didPush() override { ++pushes; }
  int pushes = 0;
};

TEST(RouteObserverTest, AFirstSubscriptionIsAnsweredWithAPush) {
  RouteObserver observer;
  auto aware = std::make_shared<CountingRouteAware>();
  auto route = std::make_shared<PageRoute>();
  Subscription subscription = observer.subscribe(aware, route);
  EXPECT_EQ(aware->pushes, 1);
  // Subscribing the same aware to the same route a second time pushes nothing more.
  const Subscription again = observer.subscribe(aware, route);
  EXPECT_EQ(aware->pushes, 1);
  EXPECT_TRUE(observer.isSubscribed(*aware));

  // Cancelling the subscription takes the aware off the observer.
  subscription.cancel();
  EXPECT_FALSE(observer.isSubscribed(*aware));
  // A second cancel of the same subscription is expected to be harmless.
  subscription.cancel();
  // Once cancelled, subscribing again counts as a first subscription, so the count goes up to 2.
  subscription = observer.subscribe(aware, route);
  EXPECT_EQ(aware->pushes, 2);
}

TEST(RouteObserverTest, SubscribingToNoRouteDoesNothing) {
  RouteObserver observer;
  auto aware = std::make_shared<CountingRouteAware>();
  // With a null route the observer neither calls didPush nor records the aware.
  const Subscription subscription = observer.subscribe(aware, nullptr);
  EXPECT_EQ(aware->pushes, 0);
  EXPECT_FALSE(observer.isSubscribed(*aware));
}

TEST(RouteObserverTest, AViewFindsTheRouteThatEnclosesIt) {
  ViewTester tester;
  auto route = std::make_shared<PageRoute>();
  std::shared_ptr<ModalRoute> found;
  // ModalRoute::of must return the route that the RouteScope above the builder holds.
  tester.pumpWidget(
      RouteScope::make({.route = route, .child = TestBuilder::make([&found](BuildContext& context) {
                                          found = ModalRoute::of(context);
                                          return Probe::make({});
                                        })}));
  EXPECT_EQ(found, route);
  // The route comes back through its ModalRoute base, and a cast recovers the PageRoute type.
  EXPECT_NE(std::dynamic_pointer_cast<PageRoute>(found), nullptr);
}

}  // namespace
}  // namespace toolkit::testing
