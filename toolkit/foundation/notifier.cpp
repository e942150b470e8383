#include "toolkit/foundation/notifier.h"

namespace toolkit {

Subscription Notifier::addListener(std::function<void()> listener) {
  if (_disposed) {
    return {};
  }
  return _listeners.add(std::move(listener));
}

void Notifier::dispose() {
  _listeners.clear();
  _disposed = true;
}

// One failing listener must neither keep the change from the others nor reach the caller (an
// animator's tick, say, that would never come back); the list stops calling once a listener
// destroyed this notifier.
void Notifier::notifyListeners() {
  if (_disposed) {
    return;
  }
  _listeners.notify();
}

}  // namespace toolkit
