#pragma once

#include <functional>

#include "toolkit/foundation/observer_list.h"
#include "toolkit/foundation/subscription.h"

namespace toolkit {

// The base of listenable objects. A listener is told for as long as the handle `addListener`
// gives is kept. Listeners may add or remove listeners, or dispose or destroy the notifier, while
// it notifies; a listener removed during a notification is not called later in that
// notification. A failing listener is reported as uncaught and the others are still told. After
// `dispose` the notifier drops its listeners and stays safe to call.
class Notifier {
 public:
  Notifier() = default;
  Notifier(const Notifier&) = delete;
  Notifier& operator=(const Notifier&) = delete;
  virtual ~Notifier() = default;

  // A disposed notifier takes no listener: the handle is empty.
  Subscription addListener(std::function<void()> listener);
  bool hasListeners() const { return !_listeners.empty(); }
  bool isDisposed() const { return _disposed; }
  virtual void dispose();

 protected:
  void notifyListeners();

 private:
  ObserverList<> _listeners;
  bool _disposed = false;
};

}  // namespace toolkit
