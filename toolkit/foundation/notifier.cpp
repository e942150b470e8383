#include "toolkit/foundation/notifier.h"

#include <algorithm>

#include "toolkit/foundation/report_sink.h"

namespace toolkit {

Notifier::~Notifier() {
  *_alive = false;
}

ListenerId Notifier::addListener(std::function<void()> listener) {
  if (_disposed) {
    return 0;
  }
  const ListenerId id = _nextId++;
  _listeners.push_back(std::make_shared<Entry>(Entry{id, std::move(listener)}));
  return id;
}

void Notifier::removeListener(ListenerId id) {
  auto found = std::find_if(_listeners.begin(), _listeners.end(),
                            [id](const auto& entry) { return entry->id == id; });
  if (found != _listeners.end()) {
    (*found)->removed = true;
    _listeners.erase(found);
  }
}

bool Notifier::hasListeners() const {
  return !_listeners.empty();
}

void Notifier::dispose() {
  for (auto& entry : _listeners) {
    entry->removed = true;
  }
  _listeners.clear();
  _disposed = true;
}

void Notifier::notifyListeners() {
  if (_disposed) {
    return;
  }
  // A snapshot, and a liveness check after every call: a listener may destroy this notifier.
  const auto snapshot = _listeners;
  std::weak_ptr<bool> alive = _alive;
  for (const auto& entry : snapshot) {
    if (entry->removed) {
      continue;
    }
    // One failing listener must neither keep the change from the others nor reach the caller
    // (an animator's tick, say, that would never come back).
    runGuardedOnCurrent(entry->callback);
    if (!alive.lock()) {
      return;
    }
  }
}

}  // namespace toolkit
