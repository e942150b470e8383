#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "toolkit/scheduler/ticker.h"

namespace toolkit::testing {

// Test double of a ticker: the test delivers each callback with the elapsed time it chooses, and
// can mute frames so that an active ticker stops ticking. It keeps the window its owner last
// asked its next callback for, and its latest frame is the last one delivered.
class ManualTicker final {
 public:
  ManualTicker(const bool& framesMuted, TickCallback onTick)
      : _framesMuted(framesMuted), _onTick(std::move(onTick)) {}

  bool isActive() const { return _active; }
  bool isTicking() const { return _active && !_framesMuted; }
  bool isDisposed() const { return _disposed; }
  int startCount() const { return _starts; }
  struct TickWindow {
    Duration earliest;
    Duration latest;
  };
  // The window asked for since the last callback, start or stop; none for the next frame.
  const std::optional<TickWindow>& scheduledWindow() const { return _window; }
  // Delivers one frame; ignored unless the ticker is ticking.
  void tick(Duration elapsed);

 private:
  friend class ManualTickerHandle;
  const bool& _framesMuted;
  TickCallback _onTick;
  bool _active = false;
  bool _disposed = false;
  int _starts = 0;
  std::optional<TickWindow> _window;
  std::optional<Duration> _lastElapsed;
};

class ManualTickSource final : public TickSource {
 public:
  std::unique_ptr<Ticker> createTicker(TickCallback onTick) override;
  // The ticker made last (the animator's, in an animator test).
  ManualTicker& ticker() { return *_tickers.back(); }
  std::size_t tickerCount() const { return _tickers.size(); }
  void setFramesMuted(bool muted) { _framesMuted = muted; }

 private:
  bool _framesMuted = false;
  std::vector<std::shared_ptr<ManualTicker>> _tickers;
};

}  // namespace toolkit::testing
