#pragma once

#include "toolkit/widgets/routes/route_observer.h"

namespace app {

// The process-wide observer of page routes that the character views subscribe to. It is not
// attached to the application's navigator: the only notification it gives is the push that
// answers a first subscription.
toolkit::RouteObserver& mopiRouteObserver();

}  // namespace app
