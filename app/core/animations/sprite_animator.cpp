#include "app/core/animations/sprite_animator.h"

#include <algorithm>
#include <cmath>

#include "toolkit/foundation/errors.h"

namespace app {

namespace {
// Speeds of 0 or less, and speeds that are not finite, count as 1: a NaN would freeze the clock.
double sanitizedSpeed(double speed) {
  return (std::isfinite(speed) && speed > 0) ? speed : 1.0;
}

constexpr toolkit::Duration kMaxFrameDeltaTime{
    static_cast<std::int64_t>(SpriteAnimator::kMaxFrameDelta * 1'000'000)};
}  // namespace

SpriteAnimator::SpriteAnimator(ClipTableRef clips, std::function<void()> onFrame,
                               toolkit::TickSource& tickSource)
    : _clips(std::move(clips)), _onFrame(std::move(onFrame)) {
  _ticker = tickSource.createTicker([this](toolkit::Duration elapsed) { _onTick(elapsed); });
}

SpriteAnimator::~SpriteAnimator() {
  if (!_disposed) {
    dispose();
  }
}

void SpriteAnimator::play(const std::string& name, PlayOptions options) {
  if (_disposed) {
    return;
  }
  const SpriteClip* clip = _clips->find(name);
  if (clip == nullptr) {
    return;
  }
  _stopTickerIfActive();
  _failLoopWaiter("Clip changed");
  _completeStopWaiter();
  _options = options;
  _clipName = name;
  _clip = clip;
  _accumulator.reset(_tickLength());
  _lastElapsed = toolkit::Duration{0};
  _exitRequested = false;
  _skipNextTick = true;
  if (!_enterSegment(clip->intro ? Segment::intro : Segment::loop)) {
    return;
  }
  _ticker->start();
}

void SpriteAnimator::stop() {
  _stopTickerIfActive();
  _clipName.reset();
  _clip = nullptr;
  _segment = Segment::none;
  _accumulator.reset(_tickLength());
  _lastElapsed = toolkit::Duration{0};
  _exitRequested = false;
  _skipNextTick = false;
  _failLoopWaiter("Animator cancelled");
  _completeStopWaiter();
}

void SpriteAnimator::pause() {
  if (_ticker->isActive()) {
    _catchUp();
    _ticker->stop();
  }
}

void SpriteAnimator::resume() {
  if (_disposed || !_clipName || _ticker->isActive()) {
    return;
  }
  _skipNextTick = true;
  _lastElapsed = toolkit::Duration{0};
  _ticker->start();
}

void SpriteAnimator::setSpeed(double speed) {
  _catchUp();
  _options = _options.copyWith(sanitizedSpeed(speed));
  // The time counted so far keeps its ticks; the next callback counts in the new ones.
  _accumulator.setTickLength(_tickLength());
  _scheduleNextTick();
}

void SpriteAnimator::requestExit() {
  if (!_clipName) {
    return;
  }
  _catchUp();
  switch (_options.exitPolicy) {
    case ExitPolicy::playOutro:
      if (_clip->outro) {
        if (!_enterSegment(Segment::outro)) {
          return;
        }
      } else {
        stop();
      }
      break;
    case ExitPolicy::finishFrame:
      _exitRequested = true;
      break;
    case ExitPolicy::immediate:
      stop();
      break;
  }
  _scheduleNextTick();
}

toolkit::Future<void> SpriteAnimator::nextLoop() {
  if (_disposed) {
    auto failed = toolkit::Future<void>::failed(
        std::make_exception_ptr(toolkit::StateError("Animator disposed")));
    failed.markHandled();
    return failed;
  }
  if (!_loopWaiter) {
    _loopWaiter.emplace();
    _loopWaiter->future().markHandled();
  }
  return _loopWaiter->future();
}

toolkit::Future<void> SpriteAnimator::onStopped() {
  if (_disposed) {
    return toolkit::Future<void>::completed();
  }
  if (!_stopWaiter) {
    _stopWaiter.emplace();
  }
  return _stopWaiter->future();
}

void SpriteAnimator::dispose() {
  if (_disposed) {
    return;
  }
  _failLoopWaiter("Animator disposed");
  _completeStopWaiter();
  _ticker->dispose();
  _disposed = true;
  _clipName.reset();
  _clip = nullptr;
  _segment = Segment::none;
}

bool SpriteAnimator::isTicking() const {
  return _ticker->isTicking();
}

int SpriteAnimator::currentSequenceIndex() const {
  if (!_clipName) {
    return -1;
  }
  const int position = static_cast<int>(_position);
  const int introLength = _clip->intro ? static_cast<int>(_clip->intro->length()) : 0;
  switch (_segment) {
    case Segment::intro:
      return position;
    case Segment::loop:
      return introLength + position;
    case Segment::outro:
      return introLength + static_cast<int>(_clip->loop->length()) + position;
    case Segment::none:
      break;
  }
  return -1;
}

void SpriteAnimator::_onTick(toolkit::Duration elapsed) {
  if (!_clipName) {
    return;
  }
  if (_skipNextTick) {
    _skipNextTick = false;
    _lastElapsed = elapsed;
  } else if (!_advanceTo(elapsed, false)) {
    return;
  }
  _scheduleNextTick();
}

bool SpriteAnimator::_advanceTo(toolkit::Duration elapsed, bool stopBeforeChange) {
  _accumulator.add(std::clamp(elapsed - _lastElapsed, toolkit::Duration{0}, kMaxFrameDeltaTime));
  _lastElapsed = elapsed;
  // At most a few ticks per frame: a backlog is worked off over several frames, never skipped.
  for (int ticks = 0; _accumulator.holdsTick() && ticks < kMaxTicksPerCallback && _clipName;
       ++ticks) {
    if (stopBeforeChange && _holdLeft <= 1) {
      break;
    }
    _accumulator.takeTick();
    if (!_stepOneTick()) {
      return false;
    }
  }
  return true;
}

// The ticks of the frames skipped since the last callback change nothing by the plan (it asked
// for the frame of the next change); with a frame that came late they may, and wait for the
// next callback.
void SpriteAnimator::_catchUp() {
  if (!_clipName || _skipNextTick) {
    return;
  }
  const std::optional<toolkit::Duration> latest = _ticker->elapsedAtLatestFrame();
  if (latest && *latest > _lastElapsed) {
    (void)_advanceTo(*latest, true);
  }
}

// The next callback is needed when the shown frame's hold runs out; before the seventh tick
// waits, and within a quarter second, so that no callback counts less time than it had.
void SpriteAnimator::_scheduleNextTick() {
  if (!_clipName || _skipNextTick || !_ticker->isTicking()) {
    return;
  }
  const toolkit::Duration change = _lastElapsed + _accumulator.timeUntilTicks(_holdLeft);
  const toolkit::Duration beforeBacklog =
      _lastElapsed + _accumulator.timeUntilTicks(kMaxTicksPerCallback + 1) - toolkit::Duration{1};
  _ticker->scheduleTick(change, std::min(beforeBacklog, _lastElapsed + kMaxFrameDeltaTime));
}

bool SpriteAnimator::_stepOneTick() {
  _holdLeft -= 1;
  if (_holdLeft > 0) {
    return true;
  }
  if (_exitRequested) {
    _exitRequested = false;
    stop();
    return true;
  }
  _position += 1;
  const FrameSpan& span = _currentSpan();
  if (_position < span.length()) {
    _frameIndex = span.frames()[_position];
    _holdLeft = span.holdAt(_position);
    return _showFrame();
  }
  switch (_segment) {
    case Segment::intro:
      return _enterSegment(Segment::loop);
    case Segment::loop:
      if (_loopWaiter) {
        auto waiter = std::move(*_loopWaiter);
        _loopWaiter.reset();
        waiter.complete();
      }
      return _enterSegment(Segment::loop);
    case Segment::outro:
      stop();
      return true;
    case Segment::none:
      break;
  }
  return true;
}

bool SpriteAnimator::_enterSegment(Segment segment) {
  _segment = segment;
  _position = 0;
  const FrameSpan& span = _currentSpan();
  _holdLeft = span.holdAt(0);
  _frameIndex = span.frames()[0];
  return _showFrame();
}

// A listener of the frame may drop the last owner of whoever owns this animator.
bool SpriteAnimator::_showFrame() {
  // The count starts afresh at every change of the picture, which happens at the same callback
  // however often the animator is called.
  _accumulator.rebase();
  const auto alive = _lifetime.watch();
  _onFrame();
  return !alive.expired();
}

const FrameSpan& SpriteAnimator::_currentSpan() const {
  switch (_segment) {
    case Segment::intro:
      return *_clip->intro;
    case Segment::outro:
      return *_clip->outro;
    case Segment::loop:
    case Segment::none:
      break;
  }
  return *_clip->loop;
}

double SpriteAnimator::_tickLength() const {
  return 1.0 / (kTicksPerSecond * sanitizedSpeed(_options.speed));
}

// Whenever the ticker is active, not only while it ticks: a ticker left active while no frames
// come would meet the next start still running.
void SpriteAnimator::_stopTickerIfActive() {
  if (_ticker->isActive()) {
    _ticker->stop();
  }
}

void SpriteAnimator::_completeStopWaiter() {
  if (_stopWaiter) {
    auto waiter = std::move(*_stopWaiter);
    _stopWaiter.reset();
    waiter.complete();
  }
}

void SpriteAnimator::_failLoopWaiter(const char* message) {
  if (_loopWaiter) {
    auto waiter = std::move(*_loopWaiter);
    _loopWaiter.reset();
    waiter.completeError(toolkit::StateError(message));
  }
}

}  // namespace app
