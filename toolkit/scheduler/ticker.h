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
// display frames now (frames enabled).
//
// A ticker calls back at every frame unless told when it is next needed: an animation that knows
// when its picture next changes lets the application sleep until then.
class Ticker {
 public:
  virtual ~Ticker() = default;
  virtual void start() = 0;
  virtual void stop() = 0;
  virtual void dispose() = 0;
  virtual bool isActive() const = 0;
  virtual bool isTicking() const = 0;
  // The next callback comes at the first frame at which the elapsed time is at least `earliest`,
  // or at the last one at which it is at most `latest` when that comes sooner, and never before
  // the next frame. It holds for one callback; the callbacks after it come at every frame unless
  // asked again. Does nothing unless the ticker is ticking and has had its first frame.
  virtual void scheduleTick(Duration earliest, Duration latest) = 0;
  // The elapsed time at the latest frame that the ticker would have had by now, had it ticked at
  // every frame; none while it is not ticking or before its first frame.
  virtual std::optional<Duration> elapsedAtLatestFrame() const = 0;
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
  void scheduleTick(Duration earliest, Duration latest) override;
  std::optional<Duration> elapsedAtLatestFrame() const override;

 private:
  void scheduleNextFrameTick();
  void unscheduleTick();
  void tick(TimePoint frameTime);

  FrameScheduler& _scheduler;
  TickCallback _onTick;
  std::optional<std::uint64_t> _scheduledCallback;
  std::optional<TimePoint> _startTime;
  TimePoint _lastTickTime{0};
  bool _active = false;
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
