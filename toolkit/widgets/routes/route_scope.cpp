/*
 * Dependents are notified only when the new scope holds a different route object than the old one.
 */
#include "toolkit/widgets/routes/route_scope.h"

namespace toolkit {

bool RouteScope::updateShouldNotify(const InheritedWidget& oldWidget) const {
  return static_cast<const RouteScope&>(oldWidget)._route != _route;
}

}  // namespace toolkit
