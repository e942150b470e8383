/*
 * Keeps the current lifecycle state and notifies the observer list only when a set state differs,
 * e.g. resumed then resumed tells no one.
 */
#include "toolkit/widgets/framework/app_lifecycle.h"

#include "toolkit/widgets/framework/build_context.h"
#include "toolkit/widgets/framework/build_owner.h"

namespace toolkit {

AppLifecycle& AppLifecycle::of(BuildContext& context) {
  return context.owner().lifecycle();
}

Subscription AppLifecycle::addObserver(std::weak_ptr<AppLifecycleObserver> observer) {
  return _observers.add([observer = std::move(observer)](AppLifecycleState state) {
    // A destroyed observer is skipped, not called.
    if (auto alive = observer.lock()) {
      alive->didChangeAppLifecycleState(state);
    }
  });
}

void AppLifecycle::setState(AppLifecycleState state) {
  if (state == _state) {
    return;
  }
  _state = state;
  _observers.notify(state);
}

}  // namespace toolkit
