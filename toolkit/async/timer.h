#pragma once

#include <functional>
#include <memory>

#include "toolkit/async/duration.h"

namespace toolkit {

class EventLoop;

namespace detail {
struct TimerRecord {
  EventLoop* loop = nullptr;
  TimePoint start{0};
  TimePoint due{0};
  Duration period{0};  // zero for a one-shot timer
  std::uint64_t sequence = 0;
  std::function<void()> callback;
  bool cancelled = false;
  bool fired = false;
};
}  // namespace detail

// The handle of a one-shot or periodic timer. Owning it keeps the timer; destroying it cancels
// the timer, so a timer never outlives the object that started it. Cancelling a timer that has
// fired or been cancelled does nothing.
class Timer {
 public:
  Timer() = default;
  explicit Timer(std::weak_ptr<detail::TimerRecord> record) : _record(std::move(record)) {}
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  Timer(Timer&& other) noexcept = default;
  Timer& operator=(Timer&& other) noexcept {
    if (this != &other) {
      cancel();
      _record = std::move(other._record);
    }
    return *this;
  }
  ~Timer() { cancel(); }

  void cancel();
  // A one-shot timer is active until it fires or is cancelled; a periodic one until cancelled.
  bool isActive() const;

 private:
  std::weak_ptr<detail::TimerRecord> _record;
};

}  // namespace toolkit
