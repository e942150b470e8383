/*
 * Looks up the enclosing FontScope's fonts, null without one, and rebuilds dependents only when
 * the collection pointer changes.
 */
#include "toolkit/widgets/font_scope.h"

namespace toolkit {

std::shared_ptr<const FontCollection> FontScope::of(BuildContext& context) {
  const auto* scope = context.dependOnInheritedWidgetOfExactType<FontScope>();
  return scope != nullptr ? scope->fonts() : nullptr;
}

bool FontScope::updateShouldNotify(const InheritedWidget& oldWidget) const {
  return static_cast<const FontScope&>(oldWidget)._fonts != _fonts;
}

}  // namespace toolkit
