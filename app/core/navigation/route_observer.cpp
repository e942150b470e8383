/*
 * A function-local static gives one observer, built on first use and shared process-wide.
 */
#include "app/core/navigation/route_observer.h"

namespace app {

toolkit::RouteObserver& mopiRouteObserver() {
  static toolkit::RouteObserver observer;
  return observer;
}

}  // namespace app
