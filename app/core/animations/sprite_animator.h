#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/core/animations/sprite_clip.h"
#include "app/core/animations/tick_accumulator.h"
#include "toolkit/async/future.h"
#include "toolkit/foundation/lifetime_token.h"
#include "toolkit/scheduler/ticker.h"

namespace app {

// Plays one clip of a clip table at a time on a fixed animation clock of 1/24 s per tick at
// speed 1: the intro once, the loop until told to end, then the exit by the play's policy.
// Reports every change of the shown frame through its frame callback, and offers two one-shot
// waiters, for the next loop completion and for the next stop.
//
// After each callback it tells its ticker when it is next needed: when the shown frame's hold
// runs out, and no later than one callback may count (a quarter second, six ticks). So it is
// called at the very frame at which it would change the picture if it were called at every
// frame, and not at the frames between. What changes its clock between callbacks (a speed
// change, a pause, an exit request) first runs the ticks of the frames it was not called at.
class SpriteAnimator {
 public:
  static constexpr double kTicksPerSecond = 24.0;
  static constexpr double kMaxFrameDelta = 0.25;
  static constexpr int kMaxTicksPerCallback = 6;

  SpriteAnimator(ClipTableRef clips, std::function<void()> onFrame,
                 toolkit::TickSource& tickSource);
  SpriteAnimator(const SpriteAnimator&) = delete;
  SpriteAnimator& operator=(const SpriteAnimator&) = delete;
  ~SpriteAnimator();

  const ClipTableRef& clips() const { return _clips; }

  // Plays a clip of the table from its start; a name the table lacks does nothing at all.
  void play(const std::string& name, PlayOptions options = {});
  void stop();
  void pause();
  void resume();
  void setSpeed(double speed);
  void requestExit();

  // Completes at the current clip's next loop completion; fails with a state error "Clip
  // changed", "Animator cancelled" or "Animator disposed". Shared by every caller until it
  // resolves; an unawaited failure of it is not reported as uncaught.
  toolkit::Future<void> nextLoop();
  // Completes at the next stop, play of a known clip, or disposal; never fails.
  toolkit::Future<void> onStopped();
  void dispose();

  bool isTicking() const;
  // The shown frame's place counted from the start of the clip; -1 when no clip is current.
  int currentSequenceIndex() const;
  const std::optional<std::string>& clipName() const { return _clipName; }
  Segment segment() const { return _segment; }
  int frameIndex() const { return _frameIndex; }
  const PlayOptions& options() const { return _options; }

 private:
  void _onTick(toolkit::Duration elapsed);
  // Counts the time up to `elapsed` and runs the ticks it holds, at most six; with
  // `stopBeforeChange`, only ticks that change nothing. False when the frame callback destroyed
  // this animator.
  [[nodiscard]] bool _advanceTo(toolkit::Duration elapsed, bool stopBeforeChange);
  // Runs the ticks of the frames since the last callback, as if each had called back.
  void _catchUp();
  void _scheduleNextTick();
  // These return false when the frame callback destroyed this animator: nothing may follow then.
  [[nodiscard]] bool _stepOneTick();
  [[nodiscard]] bool _enterSegment(Segment segment);
  [[nodiscard]] bool _showFrame();
  const FrameSpan& _currentSpan() const;
  double _tickLength() const;
  void _stopTickerIfActive();
  void _completeStopWaiter();
  void _failLoopWaiter(const char* message);

  ClipTableRef _clips;
  std::function<void()> _onFrame;
  std::unique_ptr<toolkit::Ticker> _ticker;
  std::optional<toolkit::Completer<void>> _loopWaiter;
  std::optional<toolkit::Completer<void>> _stopWaiter;
  TickAccumulator _accumulator;
  toolkit::Duration _lastElapsed{0};
  PlayOptions _options;
  std::optional<std::string> _clipName;
  const SpriteClip* _clip = nullptr;
  Segment _segment = Segment::none;
  std::size_t _position = 0;
  int _holdLeft = 0;
  int _frameIndex = 0;
  bool _exitRequested = false;
  bool _skipNextTick = false;
  bool _disposed = false;
  toolkit::LifetimeToken _lifetime;
};

}  // namespace app
