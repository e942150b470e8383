/*
 * Reads the nearest ViewScope's configuration by value and registers a dependency; dependents are
 * notified whenever the new configuration compares unequal.
 */
#include "toolkit/widgets/view_scope.h"

#include "toolkit/widgets/framework/build_context.h"

namespace toolkit {

ViewConfiguration ViewScope::of(BuildContext& context) {
  const auto* scope = context.dependOnInheritedWidgetOfExactType<ViewScope>();
  // A default ViewConfiguration when no scope encloses the context.
  return scope != nullptr ? scope->configuration() : ViewConfiguration{};
}

bool ViewScope::updateShouldNotify(const InheritedWidget& oldWidget) const {
  return static_cast<const ViewScope&>(oldWidget)._configuration != _configuration;
}

}  // namespace toolkit
