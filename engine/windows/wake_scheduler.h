#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>

#include "engine/common/monotonic_clock.h"
#include "engine/windows/engine_window.h"

namespace engine {

// Wakes the engine's loop on the host's thread: a posted message for work that is due now, one
// `SetTimer` for the earliest later moment, nothing at all when nothing waits. Modal loops (a
// system move of the window, a menu) dispatch both, so the app goes on running inside them.
class WakeScheduler {
 public:
  // Null when its window cannot be made.
  static std::unique_ptr<WakeScheduler> create(std::function<void()> onWake);
  WakeScheduler(const WakeScheduler&) = delete;
  WakeScheduler& operator=(const WakeScheduler&) = delete;
  ~WakeScheduler();

  // The next wake-up: at `due` (at once when it is not after `now`), or none.
  void planFor(std::optional<TimePoint> due, TimePoint now);

 private:
  explicit WakeScheduler(std::function<void()> onWake) : _onWake(std::move(onWake)) {}
  std::optional<LRESULT> handle(UINT message, WPARAM wparam);
  void stopTimer();

  std::function<void()> _onWake;
  std::unique_ptr<EngineWindow> _window;
  bool _posted = false;
  std::optional<TimePoint> _timerDue;
};

}  // namespace engine
