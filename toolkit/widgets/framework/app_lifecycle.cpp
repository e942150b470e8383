#include "toolkit/widgets/framework/app_lifecycle.h"

#include <algorithm>
#include <exception>

#include "toolkit/foundation/report_sink.h"
#include "toolkit/widgets/framework/build_context.h"
#include "toolkit/widgets/framework/build_owner.h"

namespace toolkit {

AppLifecycle& AppLifecycle::of(BuildContext& context) {
  return context.owner().lifecycle();
}

void AppLifecycle::addObserver(AppLifecycleObserver& observer) {
  if (std::find(_observers.begin(), _observers.end(), &observer) == _observers.end()) {
    _observers.push_back(&observer);
  }
}

void AppLifecycle::removeObserver(AppLifecycleObserver& observer) {
  std::erase(_observers, &observer);
}

void AppLifecycle::setState(AppLifecycleState state) {
  if (state == _state) {
    return;
  }
  _state = state;
  const std::vector<AppLifecycleObserver*> observers = _observers;
  for (AppLifecycleObserver* observer : observers) {
    if (std::find(_observers.begin(), _observers.end(), observer) == _observers.end()) {
      continue;
    }
    // One failing observer must not keep the change from the others.
    runGuardedOnCurrent([&] { observer->didChangeAppLifecycleState(state); });
  }
}

}  // namespace toolkit
