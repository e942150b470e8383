/*
 * Finds the enclosing DefaultAssetSource for a context and decides when its dependents rebuild.
 */
#include "toolkit/widgets/default_asset_source.h"

#include "toolkit/foundation/errors.h"
#include "toolkit/widgets/framework/build_context.h"

namespace toolkit {

std::shared_ptr<AssetSource> DefaultAssetSource::of(BuildContext& context) {
  const auto* scope = context.dependOnInheritedWidgetOfExactType<DefaultAssetSource>();
  // A scope holding a null source fails like a missing one.
  if (scope == nullptr || !scope->source()) {
    throw StateError("No asset source above this view");
  }
  return scope->source();
}

bool DefaultAssetSource::updateShouldNotify(const InheritedWidget& oldWidget) const {
  // Compares by pointer identity, so the same source object notifies nobody.
  return static_cast<const DefaultAssetSource&>(oldWidget)._source != _source;
}

}  // namespace toolkit
