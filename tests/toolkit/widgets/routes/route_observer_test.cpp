#include "toolkit/widgets/routes/route_observer.h"

#include <gtest/gtest.h>

#include "tests/toolkit/widgets/support/probe.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/widgets/routes/modal_route.h"
#include "toolkit/widgets/routes/page_route.h"
#include "toolkit/widgets/routes/route_aware.h"
#include "toolkit/widgets/routes/route_scope.h"

namespace toolkit::testing {
namespace {

class CountingRouteAware final : public RouteAware {
 public:
  void didPush() override { ++pushes; }
  int pushes = 0;
};

TEST(RouteObserverTest, AFirstSubscriptionIsAnsweredWithAPush) {
  RouteObserver observer;
  CountingRouteAware aware;
  auto route = std::make_shared<PageRoute>();
  observer.subscribe(aware, route);
  EXPECT_EQ(aware.pushes, 1);
  observer.subscribe(aware, route);
  EXPECT_EQ(aware.pushes, 1);
  EXPECT_TRUE(observer.isSubscribed(aware));

  observer.unsubscribe(aware);
  EXPECT_FALSE(observer.isSubscribed(aware));
  observer.unsubscribe(aware);
  observer.subscribe(aware, route);
  EXPECT_EQ(aware.pushes, 2);
}

TEST(RouteObserverTest, SubscribingToNoRouteDoesNothing) {
  RouteObserver observer;
  CountingRouteAware aware;
  observer.subscribe(aware, nullptr);
  EXPECT_EQ(aware.pushes, 0);
  EXPECT_FALSE(observer.isSubscribed(aware));
}

TEST(RouteObserverTest, AViewFindsTheRouteThatEnclosesIt) {
  ViewTester tester;
  auto route = std::make_shared<PageRoute>();
  std::shared_ptr<ModalRoute> found;
  tester.pumpWidget(
      RouteScope::make({.route = route, .child = TestBuilder::make([&found](BuildContext& context) {
                                          found = ModalRoute::of(context);
                                          return Probe::make({});
                                        })}));
  EXPECT_EQ(found, route);
  EXPECT_NE(std::dynamic_pointer_cast<PageRoute>(found), nullptr);
}

}  // namespace
}  // namespace toolkit::testing
