#pragma once

#include <functional>

namespace toolkit {

// The handle of a subscription to a source of events. Owning it keeps the subscriber listening;
// destroying it (or `cancel`) unsubscribes, so a listener never outlives the object that added it.
// Cancelling twice, or after the source is gone, does nothing. An empty handle subscribes nothing.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  // `unsubscribe` runs once, at the first `cancel` or at the end of the handle.
  explicit Subscription(std::function<void()> unsubscribe) : _unsubscribe(std::move(unsubscribe)) {}
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& other) noexcept : _unsubscribe(std::move(other._unsubscribe)) {
    other._unsubscribe = nullptr;
  }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      cancel();
      _unsubscribe = std::move(other._unsubscribe);
      other._unsubscribe = nullptr;
    }
    return *this;
  }
  ~Subscription() { cancel(); }

  void cancel() {
    if (_unsubscribe) {
      // Cleared before the call: unsubscribing may destroy whatever owns this handle.
      const std::function<void()> unsubscribe = std::move(_unsubscribe);
      _unsubscribe = nullptr;
      unsubscribe();
    }
  }
  // True until cancelled; a handle whose source went first stays active and cancels nothing.
  bool isActive() const { return static_cast<bool>(_unsubscribe); }

 private:
  std::function<void()> _unsubscribe;
};

}  // namespace toolkit
