/*
 * createTicker gives the owner a ManualTickerHandle and keeps the ManualTicker it shares, so a
 * test can tick and inspect a ticker after its handle is dropped. Through the handle, start counts
 * only a start from inactive and not disposed, clearing the window and last frame; dispose, also
 * run by the destructor, ends ticking for good and drops the callback.
 */
#include "tests/support/toolkit/manual_tick_source.h"

namespace toolkit::testing {

// What the ticker's owner holds; dropping it disposes the ticker, which the source keeps for
// inspection.
class ManualTickerHandle final : public Ticker {
 public:
  explicit ManualTickerHandle(std::shared_ptr<ManualTicker> ticker) : _ticker(std::move(ticker)) {}
  ~ManualTickerHandle() override { dispose(); }
  void start() override {
    if (!_ticker->_active && !_ticker->_disposed) {
      ++_ticker->_starts;
      _ticker->_active = true;
      _ticker->_window.reset();
      _ticker->_lastElapsed.reset();
    }
  }
  void stop() override {
    _ticker->_active = false;
    _ticker->_window.reset();
  }
  void dispose() override {
    _ticker->_active = false;
    _ticker->_disposed = true;
    _ticker->_onTick = nullptr;
  }
  bool isActive() const override { return _ticker->isActive(); }
  bool isTicking() const override { return _ticker->isTicking(); }
  void scheduleTick(Duration earliest, Duration latest) override {
    // A window is kept only after a frame has been delivered while ticking.
    if (_ticker->isTicking() && _ticker->_lastElapsed) {
      _ticker->_window = ManualTicker::TickWindow{earliest, latest};
    }
  }
  std::optional<Duration> elapsedAtLatestFrame() const override {
    return _ticker->isTicking() ? _ticker->_lastElapsed : std::nullopt;
  }

 private:
  std::shared_ptr<ManualTicker> _ticker;
};

void ManualTicker::tick(Duration elapsed) {
  if (isTicking() && _onTick) {
    _window.reset();
    _lastElapsed = elapsed;
    // Copied first, so a callback that disposes its ticker still runs to its end.
    auto callback = _onTick;
    callback(elapsed);
  }
}

std::unique_ptr<Ticker> ManualTickSource::createTicker(TickCallback onTick) {
  auto ticker = std::make_shared<ManualTicker>(_framesMuted, std::move(onTick));
  _tickers.push_back(ticker);
  return std::make_unique<ManualTickerHandle>(ticker);
}

}  // namespace toolkit::testing
