#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "toolkit/async/duration.h"
#include "toolkit/foundation/lifetime_token.h"
#include "toolkit/scheduler/frame_scheduler.h"

namespace toolkit {

// Called once per display frame with the time elapsed since the ticker's first frame after it
// was started.
using TickCallback = std::function<void(Duration elapsed)>;

// A per-frame ticker. Active: started and not stopped since. Ticking: active and receiving
// display frames now (not muted, frames enabled).
class Ticker {
 public:
  virtual ~Ticker() = default;
  virtual void start() = 0;
  virtual void stop() = 0;
  virtual void dispose() = 0;
  virtual bool isActive() const = 0;
  virtual bool isTicking() const = 0;
};

// What makes tickers for an animation: the view that hosts it, in the application.
class TickSource {
 public:
  virtual ~TickSource() = default;
  virtual std::unique_ptr<Ticker> createTicker(TickCallback onTick) = 0;
};

// The ticker driven by a frame scheduler.
class FrameTicker final : public Ticker {
 public:
  FrameTicker(FrameScheduler& scheduler, TickCallback onTick);
  ~FrameTicker() override;
  FrameTicker(const FrameTicker&) = delete;
  FrameTicker& operator=(const FrameTicker&) = delete;

  void start() override;
  void stop() override;
  void dispose() override;
  bool isActive() const override { return _active; }
  bool isTicking() const override;

  bool muted() const { return _muted; }
  void setMuted(bool muted);

 private:
  void scheduleTick();
  void unscheduleTick();
  void tick(TimePoint frameTime);

  FrameScheduler& _scheduler;
  TickCallback _onTick;
  std::optional<std::uint64_t> _scheduledCallback;
  std::optional<TimePoint> _startTime;
  bool _active = false;
  bool _muted = false;
  bool _disposed = false;
  LifetimeToken _lifetime;
};

// Makes frame tickers on one scheduler.
class SchedulerTickSource final : public TickSource {
 public:
  explicit SchedulerTickSource(FrameScheduler& scheduler) : _scheduler(scheduler) {}
  std::unique_ptr<Ticker> createTicker(TickCallback onTick) override {
    return std::make_unique<FrameTicker>(_scheduler, std::move(onTick));
  }

 private:
  FrameScheduler& _scheduler;
};

}  // namespace toolkit
