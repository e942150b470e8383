#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "toolkit/rendering/pointer_event.h"

namespace toolkit {

// Passes every event of a pointer to the handlers that asked to follow it (gesture recognizers
// that saw its down). A route is identified by its pointer and its owner.
class PointerRouter {
 public:
  using Route = std::function<void(const PointerEvent&)>;

  void addRoute(std::int64_t pointer, const void* owner, Route route);
  void removeRoute(std::int64_t pointer, const void* owner);
  // Calls each route of the event's pointer; a route removed meanwhile is not called, and a
  // failing route is reported as uncaught while the others still run.
  void route(const PointerEvent& event);

 private:
  struct Entry {
    const void* owner;
    Route route;
  };
  std::map<std::int64_t, std::vector<Entry>> _routes;
};

}  // namespace toolkit
