#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace toolkit {

using ListenerId = std::uint64_t;

// The base of listenable objects. Listeners may add or remove listeners, or dispose the
// notifier, while it notifies; a listener removed during a notification is not called later in
// that notification. A failing listener is reported as uncaught and the others are still told.
// After `dispose` the notifier drops its listeners and stays safe to call.
class Notifier {
 public:
  Notifier() = default;
  Notifier(const Notifier&) = delete;
  Notifier& operator=(const Notifier&) = delete;
  virtual ~Notifier();

  ListenerId addListener(std::function<void()> listener);
  void removeListener(ListenerId id);
  bool hasListeners() const;
  bool isDisposed() const { return _disposed; }
  virtual void dispose();

 protected:
  void notifyListeners();

 private:
  struct Entry {
    ListenerId id;
    std::function<void()> callback;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> _listeners;
  ListenerId _nextId = 1;
  bool _disposed = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace toolkit
