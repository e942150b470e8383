/*
 * Looks up the nearest Theme and registers a dependency on it; without one, a single default
 * ThemeData is returned.
 */
#include "toolkit/widgets/theme/theme.h"

namespace toolkit {

const ThemeData& Theme::of(BuildContext& context) {
  // A function-local static, so the returned reference stays valid outside any Theme.
  static const ThemeData fallback;
  const auto* theme = context.dependOnInheritedWidgetOfExactType<Theme>();
  return theme != nullptr ? theme->data() : fallback;
}

bool Theme::updateShouldNotify(const InheritedWidget& oldWidget) const {
  return static_cast<const Theme&>(oldWidget)._data != _data;
}

}  // namespace toolkit
