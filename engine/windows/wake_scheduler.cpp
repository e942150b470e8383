#include "engine/windows/wake_scheduler.h"

#include <algorithm>

namespace engine {

namespace {

constexpr UINT wakeMessage = WM_APP + 1;
constexpr UINT_PTR wakeTimerId = 1;

}  // namespace

std::unique_ptr<WakeScheduler> WakeScheduler::create(std::function<void()> onWake) {
  std::unique_ptr<WakeScheduler> scheduler(new WakeScheduler(std::move(onWake)));
  WakeScheduler* self = scheduler.get();
  scheduler->_window = EngineWindow::create(
      EngineWindow::Kind::messageOnly, 0, 0,
      [self](UINT message, WPARAM wparam, LPARAM) { return self->handle(message, wparam); });
  if (!scheduler->_window) {
    return nullptr;
  }
  return scheduler;
}

WakeScheduler::~WakeScheduler() {
  stopTimer();
}

void WakeScheduler::planFor(std::optional<TimePoint> due, TimePoint now) {
  if (!due) {
    stopTimer();
    return;
  }
  if (*due <= now) {
    stopTimer();
    if (!_posted && PostMessageW(_window->handle(), wakeMessage, 0, 0)) {
      _posted = true;
    }
    return;
  }
  if (_timerDue && *_timerDue <= *due) {
    return;  // an earlier wake-up is planned; it plans again when it comes
  }
  // Whole milliseconds, rounded up so the work is due when the timer comes; the system raises
  // shorter delays to its minimum.
  const auto delayMs = (*due - now + Duration(999)).count() / 1000;
  const UINT elapse = static_cast<UINT>(std::min<long long>(delayMs, USER_TIMER_MAXIMUM));
  if (SetTimer(_window->handle(), wakeTimerId, elapse, nullptr) != 0) {
    _timerDue = due;
  }
}

std::optional<LRESULT> WakeScheduler::handle(UINT message, WPARAM wparam) {
  if (message == wakeMessage) {
    _posted = false;
    _onWake();
    return 0;
  }
  if (message == WM_TIMER && wparam == wakeTimerId) {
    stopTimer();
    _onWake();
    return 0;
  }
  return std::nullopt;
}

void WakeScheduler::stopTimer() {
  if (_timerDue && _window) {
    KillTimer(_window->handle(), wakeTimerId);
  }
  _timerDue.reset();
}

}  // namespace engine
