#pragma once

#include <memory>
#include <vector>

namespace toolkit {

class ModalRoute;
class RouteAware;

// Lets views follow the route they are on. A first subscription of an observer to a route is
// answered at once with `didPush`; subscribing again changes nothing. Subscribers unsubscribe
// before they go (a state, in its `dispose`).
class RouteObserver {
 public:
  RouteObserver() = default;
  RouteObserver(const RouteObserver&) = delete;
  RouteObserver& operator=(const RouteObserver&) = delete;

  void subscribe(RouteAware& routeAware, const std::shared_ptr<ModalRoute>& route);
  // Removes every subscription of `routeAware`.
  void unsubscribe(RouteAware& routeAware);
  bool isSubscribed(const RouteAware& routeAware) const;

 private:
  struct Subscription {
    RouteAware* routeAware;
    std::weak_ptr<ModalRoute> route;
    const ModalRoute* routeIdentity;
  };
  std::vector<Subscription> _subscriptions;
};

}  // namespace toolkit
