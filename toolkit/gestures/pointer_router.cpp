/*
 * Keeps, per pointer id, an ordered list of routes keyed by owner, and calls them for each event
 * of that pointer. Adding replaces the owner's earlier route for that pointer and puts the new one
 * last. Removing the last route drops the pointer's list.
 */
#include "toolkit/gestures/pointer_router.h"

#include <algorithm>

#include "toolkit/foundation/report_sink.h"

namespace toolkit {

void PointerRouter::addRoute(std::int64_t pointer, const void* owner, Route route) {
  auto& routes = _routes[pointer];
  std::erase_if(routes, [owner](const Entry& entry) { return entry.owner == owner; });
  routes.push_back({owner, std::move(route)});
}

void PointerRouter::removeRoute(std::int64_t pointer, const void* owner) {
  auto found = _routes.find(pointer);
  if (found == _routes.end()) {
    return;
  }
  std::erase_if(found->second, [owner](const Entry& entry) { return entry.owner == owner; });
  if (found->second.empty()) {
    _routes.erase(found);
  }
}

void PointerRouter::route(const PointerEvent& event) {
  auto found = _routes.find(event.pointerId);
  if (found == _routes.end()) {
    return;
  }
  // Routes run from a copy, so one that adds or removes routes does not disturb the loop. A route
  // added meanwhile waits for the next event.
  const std::vector<Entry> snapshot = found->second;
  for (const Entry& entry : snapshot) {
    auto current = _routes.find(event.pointerId);
    // Every route of the pointer was removed during the loop, so nothing more is called.
    if (current == _routes.end()) {
      return;
    }
    const bool stillRouted =
        std::any_of(current->second.begin(), current->second.end(),
                    [&entry](const Entry& other) { return other.owner == entry.owner; });
    if (stillRouted) {
      // One failing route must not keep the event from the others.
      runGuardedOnCurrent([&] { entry.route(event); });
    }
  }
}

}  // namespace toolkit
