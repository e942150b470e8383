#pragma once

namespace toolkit {

// Told by a route observer about the route it subscribed to.
class RouteAware {
 public:
  virtual ~RouteAware() = default;
  // The route has been pushed and is the top one (also the answer to a first subscription).
  virtual void didPush() = 0;
};

}  // namespace toolkit
