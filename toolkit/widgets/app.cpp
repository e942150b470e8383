/*
 * Builds the application's widget tree: the home widget, or an empty SizedBox when there is none,
 * is wrapped from the inside out in the scaffold background, the route scope, the canvas colour
 * and then the theme.
 */
#include "toolkit/widgets/app.h"

#include "toolkit/widgets/decorated_box.h"
#include "toolkit/widgets/routes/page_route.h"
#include "toolkit/widgets/routes/route_scope.h"
#include "toolkit/widgets/sized_box.h"
#include "toolkit/widgets/theme/theme.h"

namespace toolkit {

std::shared_ptr<StateBase> App::createState() const {
  return std::make_shared<AppState>();
}

void AppState::initState() {
  // Made once here, so every rebuild passes the same route object to RouteScope.
  _route = std::make_shared<PageRoute>();
}

WidgetRef AppState::build(BuildContext& context) {
  (void)context;
  const ThemeData& theme = widget().theme();
  WidgetRef page = widget().home() ? widget().home() : SizedBox::make({});
  page = DecoratedBox::make(
      {.decoration = {.color = theme.scaffoldBackgroundColor}, .child = std::move(page)});
  page = RouteScope::make({.route = _route, .child = std::move(page)});
  page = DecoratedBox::make({.decoration = {.color = theme.canvasColor}, .child = std::move(page)});
  // Theme is outermost, so every widget below it, home included, sits under this theme data.
  return Theme::make({.data = theme, .child = std::move(page)});
}

}  // namespace toolkit
