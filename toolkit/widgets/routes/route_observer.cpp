#include "toolkit/widgets/routes/route_observer.h"

#include <algorithm>

#include "toolkit/widgets/routes/modal_route.h"
#include "toolkit/widgets/routes/route_aware.h"

namespace toolkit {

void RouteObserver::subscribe(RouteAware& routeAware, const std::shared_ptr<ModalRoute>& route) {
  if (!route) {
    return;
  }
  const bool known = std::any_of(
      _subscriptions.begin(), _subscriptions.end(), [&](const Subscription& subscription) {
        return subscription.routeAware == &routeAware &&
               subscription.routeIdentity == route.get() && !subscription.route.expired();
      });
  if (known) {
    return;
  }
  _subscriptions.push_back({&routeAware, route, route.get()});
  routeAware.didPush();
}

void RouteObserver::unsubscribe(RouteAware& routeAware) {
  std::erase_if(_subscriptions, [&](const Subscription& subscription) {
    return subscription.routeAware == &routeAware || subscription.route.expired();
  });
}

bool RouteObserver::isSubscribed(const RouteAware& routeAware) const {
  return std::any_of(
      _subscriptions.begin(), _subscriptions.end(),
      [&](const Subscription& subscription) { return subscription.routeAware == &routeAware; });
}

}  // namespace toolkit
