#pragma once

#include <vector>

#include "toolkit/widgets/framework/app_lifecycle_observer.h"

namespace toolkit {

class BuildContext;

// A view's lifecycle state and the observers of its changes, in the order they were added.
// Observers remove themselves before they go (a state, in its `dispose`); an observer added or
// removed during a notification is not told about that change. A failing observer is reported as
// uncaught and the others are still told.
class AppLifecycle {
 public:
  AppLifecycle() = default;
  AppLifecycle(const AppLifecycle&) = delete;
  AppLifecycle& operator=(const AppLifecycle&) = delete;

  // The lifecycle of the view that `context` belongs to.
  static AppLifecycle& of(BuildContext& context);

  AppLifecycleState state() const { return _state; }
  void addObserver(AppLifecycleObserver& observer);
  void removeObserver(AppLifecycleObserver& observer);
  // Tells every observer, when the state changes.
  void setState(AppLifecycleState state);

 private:
  AppLifecycleState _state = AppLifecycleState::resumed;
  std::vector<AppLifecycleObserver*> _observers;
};

}  // namespace toolkit
