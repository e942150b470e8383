#pragma once

#include <memory>
#include <vector>

#include "toolkit/foundation/subscription.h"

namespace toolkit {

class ModalRoute;
class RouteAware;

// Lets views follow the route they are on. A first subscription of an observer to a route is
// answered at once with `didPush` and lasts while its handle is kept and both stay alive;
// subscribing again changes nothing and gives an empty handle, the first one still holding.
class RouteObserver {
 public:
  RouteObserver() = default;
  RouteObserver(const RouteObserver&) = delete;
  RouteObserver& operator=(const RouteObserver&) = delete;

  Subscription subscribe(std::weak_ptr<RouteAware> routeAware,
                         const std::shared_ptr<ModalRoute>& route);
  bool isSubscribed(const RouteAware& routeAware) const;

 private:
  struct Entry {
    std::weak_ptr<RouteAware> routeAware;
    std::weak_ptr<ModalRoute> route;
  };
  using Entries = std::vector<std::shared_ptr<Entry>>;
  std::shared_ptr<Entries> _entries = std::make_shared<Entries>();
};

}  // namespace toolkit
