/*
 * Keeps weak pairs of a subscriber and its route, calls didPush on each new subscriber at once,
 * and returns a subscription that removes its pair.
 */
#include "toolkit/widgets/routes/route_observer.h"

#include <algorithm>

#include "toolkit/widgets/routes/modal_route.h"
#include "toolkit/widgets/routes/route_aware.h"

namespace toolkit {

Subscription RouteObserver::subscribe(std::weak_ptr<RouteAware> routeAware,
                                      const std::shared_ptr<ModalRoute>& route) {
  auto aware = routeAware.lock();
  // A null route or an expired subscriber gets an empty subscription and no call.
  if (!route || !aware) {
    return {};
  }
  // Pairs whose subscriber or route has been destroyed are pruned only here, on each subscribe.
  std::erase_if(*_entries, [](const std::shared_ptr<Entry>& entry) {
    return entry->routeAware.expired() || entry->route.expired();
  });
  const bool known = std::any_of(_entries->begin(), _entries->end(), [&](const auto& entry) {
    return entry->routeAware.lock() == aware && entry->route.lock() == route;
  });
  // An existing pair gets an empty subscription and no second didPush.
  if (known) {
    return {};
  }
  auto entry = std::make_shared<Entry>(Entry{aware, route});
  _entries->push_back(entry);
  Subscription subscription(
      [entries = std::weak_ptr<Entries>(_entries), weakEntry = std::weak_ptr<Entry>(entry)] {
        auto held = entries.lock();
        auto found = weakEntry.lock();
        if (held && found) {
          std::erase(*held, found);
        }
      });
  aware->didPush();
  return subscription;
}

bool RouteObserver::isSubscribed(const RouteAware& routeAware) const {
  return std::any_of(_entries->begin(), _entries->end(), [&](const auto& entry) {
    return entry->routeAware.lock().get() == &routeAware;
  });
}

}  // namespace toolkit
