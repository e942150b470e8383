/*
 * Finds the nearest RouteScope above a context, registering a dependency on it, and returns its
 * route or null.
 */
#include "toolkit/widgets/routes/modal_route.h"

#include "toolkit/widgets/framework/build_context.h"
#include "toolkit/widgets/routes/route_scope.h"

namespace toolkit {

std::shared_ptr<ModalRoute> ModalRoute::of(BuildContext& context) {
  const auto* scope = context.dependOnInheritedWidgetOfExactType<RouteScope>();
  return scope != nullptr ? scope->route() : nullptr;
}

}  // namespace toolkit
