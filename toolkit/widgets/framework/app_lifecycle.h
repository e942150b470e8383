#pragma once

#include <memory>

#include "toolkit/foundation/observer_list.h"
#include "toolkit/foundation/subscription.h"
#include "toolkit/widgets/framework/app_lifecycle_observer.h"

namespace toolkit {

class BuildContext;

// A view's lifecycle state and the observers of its changes, in the order they were added. An
// observer is told while the handle `addObserver` gives is kept and the observer lives (a state
// keeps the handle until its `dispose`); one added or removed during a notification is not told
// about that change. A failing observer is reported as uncaught and the others are still told.
class AppLifecycle {
 public:
  AppLifecycle() = default;
  AppLifecycle(const AppLifecycle&) = delete;
  AppLifecycle& operator=(const AppLifecycle&) = delete;

  // The lifecycle of the view that `context` belongs to.
  static AppLifecycle& of(BuildContext& context);

  AppLifecycleState state() const { return _state; }
  Subscription addObserver(std::weak_ptr<AppLifecycleObserver> observer);
  // Tells every observer, when the state changes.
  void setState(AppLifecycleState state);

 private:
  AppLifecycleState _state = AppLifecycleState::resumed;
  ObserverList<AppLifecycleState> _observers;
};

}  // namespace toolkit
