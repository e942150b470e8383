/*
 * Tests for SpriteAnimator, run on a manual clock inside a virtual-time loop. Each test plays a
 * clip from the fixture table and advances the clock tick by tick. It then checks the shown frame,
 * the segment, how many change notifications were sent, and whether the loop and stop waiters have
 * settled. The first tick callback after a play or a resume only fixes the time origin, so tests
 * call clock.origin() before they count ticks. At speed one a tick lasts 1/24 s, and a frame's
 * hold is counted in ticks.
 */
#include "app/core/animations/sprite_animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/app/clip_fixture.h"
#include "tests/support/toolkit/settle.h"

namespace app {
namespace {

using testing::clip;
using testing::ManualClock;
using toolkit::testing::watch;

struct SpriteAnimatorTest : ::testing::Test {
  toolkit::VirtualTimeLoop loop;
  ManualClock clock;
  // As the tests below use it, clip(loop, intro, outro) takes {frame, hold} pairs for each span.
  // "full" shows intro frames 1 and 2 for two ticks each, loop frames 3 and 4 for three ticks
  // each, and outro frames 5 and 6 for two ticks each. "loop18" has no intro or outro.
  ClipTableRef clips = testing::table({
      {"loop18", clip({{10, 9}, {11, 9}})},
      {"full", clip({{3, 3}, {4, 3}}, {{1, 2}, {2, 2}}, {{5, 2}, {6, 2}})},
      {"tiny_holds", clip({{7, 0}, {8, -3}})},
      {"other", clip({{20, 4}})},
  });
  int notified = 0;
  // This member is declared after clips and notified, so both exist when the animator is built.
  // The callback counts every change of the shown frame, and the first frame of a play counts too.
  SpriteAnimator animator{clips, [this] { ++notified; }, *clock.ticks};

  // Plays the clip, then sends the first callback, which only sets the origin. Later ticks
  // therefore count from zero.
  void playFromOrigin(const std::string& name, PlayOptions options = {}) {
    animator.play(name, options);
    clock.origin();
  }
  void ticks(int count) { clock.advanceTicks(loop, count); }
};

// Frame 10 holds for nine ticks and frame 11 for nine more, so the loop ends on tick 18, not on
// tick 17.
TEST_F(SpriteAnimatorTest, AFrameIsShownForItsHoldAndALoopOfNineAndNineCompletesEvery18Ticks) {
  playFromOrigin("loop18");
  EXPECT_EQ(animator.frameIndex(), 10) << "the first frame shows at once";
  EXPECT_EQ(notified, 1);
  auto firstLoop = watch(animator.nextLoop());
  ticks(8);
  EXPECT_EQ(animator.frameIndex(), 10);
  ticks(1);
  EXPECT_EQ(animator.frameIndex(), 11);
  ticks(8);
  EXPECT_FALSE(firstLoop->completed);
  ticks(1);
  EXPECT_TRUE(firstLoop->completed);
  EXPECT_FALSE(firstLoop->failed());
  EXPECT_EQ(animator.frameIndex(), 10) << "the completion shows the loop's first frame again";

  // The finished waiter is settled, so this call gets a new waiter that needs a full 18 ticks of
  // its own.
  auto secondLoop = watch(animator.nextLoop());
  ticks(17);
  EXPECT_FALSE(secondLoop->completed);
  ticks(1);
  EXPECT_TRUE(secondLoop->completed);
}

// At speed two each tick lasts 1/48 s, so 20834 µs delivers one tick per frame.
TEST_F(SpriteAnimatorTest, AtSpeedTwoTheLoopCompletesInHalfTheTime) {
  playFromOrigin("loop18", PlayOptions{2.0, ExitPolicy::playOutro});
  auto loopDone = watch(animator.nextLoop());
  // 0.375 s: 18 ticks of 1/48 s, delivered as frames of 1/48 s (rounded up to whole microseconds).
  clock.advanceTicks(loop, 17, toolkit::Duration(20834));
  EXPECT_FALSE(loopDone->completed);
  clock.advanceTicks(loop, 1, toolkit::Duration(20834));
  EXPECT_TRUE(loopDone->completed);
}

// Both holds count as one tick, so the two frames swap on every tick.
TEST_F(SpriteAnimatorTest, HoldsOfZeroOrLessShowTheFrameForOneTick) {
  playFromOrigin("tiny_holds");
  EXPECT_EQ(animator.frameIndex(), 7);
  ticks(1);
  EXPECT_EQ(animator.frameIndex(), 8);
  ticks(1);
  EXPECT_EQ(animator.frameIndex(), 7);
}

// The first callback comes 5 s late, but no time has passed before it, so nothing advances.
TEST_F(SpriteAnimatorTest, TheFirstCallbackOnlyFixesTheTimeOrigin) {
  animator.play("tiny_holds");
  clock.elapsed = toolkit::seconds(5);
  clock.ticks->ticker().tick(clock.elapsed);
  EXPECT_EQ(animator.frameIndex(), 7) << "a late first callback must not advance";
  ticks(1);
  EXPECT_EQ(animator.frameIndex(), 8);
}

// Six ticks of 1/24 s make up 0.25 s. The frame stays 10 because its hold is nine ticks.
TEST_F(SpriteAnimatorTest, ALongGapCountsAQuarterSecondAndANegativeDeltaNothing) {
  playFromOrigin("loop18");
  // 1 s counts as 0.25 s: 6 ticks, and no backlog is left for later frames.
  clock.elapsed += toolkit::seconds(1);
  clock.ticks->ticker().tick(clock.elapsed);
  EXPECT_EQ(animator.frameIndex(), 10);
  // A repeated callback at the same time has a delta of zero and runs nothing.
  clock.ticks->ticker().tick(clock.elapsed);
  ticks(2);
  EXPECT_EQ(animator.frameIndex(), 10) << "6 + 2 ticks are still within the 9-tick hold";
  ticks(1);
  EXPECT_EQ(animator.frameIndex(), 11);

  // The clock goes back by 1 s. That counts as zero, so frame 11 stays and no backlog is removed.
  clock.elapsed -= toolkit::seconds(1);
  clock.ticks->ticker().tick(clock.elapsed);
  EXPECT_EQ(animator.frameIndex(), 11);
}

TEST_F(SpriteAnimatorTest, OneCallbackRunsAtMostSixTicksAndKeepsTheRest) {
  // Every tick of this clip changes the frame, so frame changes count ticks. A backlog beyond six
  // ticks builds up only when ticks get longer: 0.25 s at speed 2 is twelve ticks, six are kept.
  playFromOrigin("tiny_holds", PlayOptions{2.0, ExitPolicy::playOutro});
  int before = notified;
  clock.elapsed += toolkit::Duration(250000);
  clock.ticks->ticker().tick(clock.elapsed);
  EXPECT_EQ(notified - before, 6);

  // 0.125 s kept plus 0.175 s new: 0.3 s, 7.2 ticks' worth at speed 1.
  animator.setSpeed(1.0);
  before = notified;
  clock.elapsed += toolkit::Duration(175000);
  clock.ticks->ticker().tick(clock.elapsed);
  EXPECT_EQ(notified - before, 6);
  // This callback has no new time, so only the kept 1.2 ticks run. One tick runs and 0.2 is left.
  clock.ticks->ticker().tick(clock.elapsed);
  EXPECT_EQ(notified - before, 7) << "the kept 1.2 ticks run one more";
  // The leftover 0.2 tick is less than one tick, so no frame changes.
  clock.ticks->ticker().tick(clock.elapsed);
  EXPECT_EQ(notified - before, 7);
}

TEST_F(SpriteAnimatorTest, ItAsksForItsNextCallbackWhenTheHoldRunsOutWithinAQuarterSecond) {
  using toolkit::Duration;
  auto& ticker = clock.ticks->ticker();
  animator.play("loop18");
  EXPECT_FALSE(ticker.scheduledWindow()) << "the callback that fixes the origin is the next frame";
  clock.origin();
  ASSERT_TRUE(ticker.scheduledWindow());
  // Nine ticks of 1/24 s end the hold at 0.375 s, a hair early rather than late; the callback
  // comes no later than 0.25 s, the most one callback counts.
  EXPECT_GE(ticker.scheduledWindow()->earliest, Duration(374'990));
  EXPECT_LT(ticker.scheduledWindow()->earliest, Duration(375'000));
  EXPECT_EQ(ticker.scheduledWindow()->latest, Duration(250'000));

  // At speed 2 a seventh tick would wait after 7/48 s: the callback comes before it.
  animator.setSpeed(2.0);
  EXPECT_GE(ticker.scheduledWindow()->earliest, Duration(187'490));
  EXPECT_LT(ticker.scheduledWindow()->earliest, Duration(187'500));
  EXPECT_GE(ticker.scheduledWindow()->latest, Duration(145'820));
  EXPECT_LT(ticker.scheduledWindow()->latest, Duration(145'833));

  // A callback at the end of the window runs six ticks and asks for the hold's last three.
  clock.elapsed = ticker.scheduledWindow()->latest;
  ticker.tick(clock.elapsed);
  EXPECT_EQ(animator.frameIndex(), 10);
  EXPECT_GE(ticker.scheduledWindow()->earliest, Duration(187'490));
  EXPECT_LT(ticker.scheduledWindow()->earliest, Duration(187'500));
  clock.elapsed = Duration(187'500);
  ticker.tick(clock.elapsed);
  EXPECT_EQ(animator.frameIndex(), 11) << "the hold ran out at the asked moment";

  // While paused there is no scheduled window, and none after resume until the origin is fixed
  // again.
  animator.pause();
  EXPECT_FALSE(ticker.scheduledWindow());
  animator.resume();
  EXPECT_FALSE(ticker.scheduledWindow()) << "after a resume the next frame fixes the origin";
}

// The unknown name is ignored: nothing is cancelled or completed, and "loop18" keeps playing.
TEST_F(SpriteAnimatorTest, PlayingAnUnknownClipLeavesThePlayingClipAndItsWaiters) {
  playFromOrigin("loop18");
  auto loopWaiter = watch(animator.nextLoop());
  auto stopWaiter = watch(animator.onStopped());
  animator.play("missing");
  loop.runUntilIdle();
  EXPECT_EQ(animator.clipName(), "loop18");
  EXPECT_FALSE(loopWaiter->completed);
  EXPECT_FALSE(stopWaiter->completed);
}

TEST_F(SpriteAnimatorTest,
       ReplayingRestartsFromTheIntroFailsTheLoopWaiterAndCompletesTheStopWaiter) {
  // The intro lasts 2 + 2 = 4 ticks, so after four ticks the animator is in the loop.
  playFromOrigin("full");
  ticks(4);
  EXPECT_EQ(animator.segment(), Segment::loop);
  auto loopWaiter = watch(animator.nextLoop());
  auto stopWaiter = watch(animator.onStopped());
  // Playing the same clip again counts as a change. It fails the loop waiter with a StateError,
  // settles the stop waiter normally, and starts again from intro frame 1.
  animator.play("full");
  loop.runUntilIdle();
  EXPECT_EQ(animator.segment(), Segment::intro);
  EXPECT_EQ(animator.frameIndex(), 1);
  EXPECT_EQ(loopWaiter->message(), "Clip changed");
  EXPECT_TRUE(loopWaiter->failedWith<toolkit::StateError>());
  EXPECT_TRUE(stopWaiter->completed);
  EXPECT_FALSE(stopWaiter->failed());
}

TEST_F(SpriteAnimatorTest, PlayOutroExitEntersTheOutroAtOnceAndRestartsItWhenAskedAgain) {
  // The four intro ticks plus one loop tick leave loop frame 3 on screen when the exit is asked
  // for. The outro begins at once with frame 5.
  playFromOrigin("full");
  ticks(5);
  animator.requestExit();
  EXPECT_EQ(animator.segment(), Segment::outro);
  EXPECT_EQ(animator.frameIndex(), 5);
  ticks(2);
  EXPECT_EQ(animator.frameIndex(), 6);
  animator.requestExit();
  EXPECT_EQ(animator.frameIndex(), 5) << "a second request restarts the outro";
  auto stopped = watch(animator.onStopped());
  // The restarted outro takes 2 + 2 = 4 ticks. After that the clip name is cleared, frame 6 stays
  // shown and the sequence index becomes -1.
  ticks(4);
  EXPECT_TRUE(stopped->completed);
  EXPECT_FALSE(animator.clipName().has_value());
  EXPECT_EQ(animator.frameIndex(), 6) << "the last shown frame is kept";
  EXPECT_EQ(animator.currentSequenceIndex(), -1);
}

TEST_F(SpriteAnimatorTest, ExitRequestsWithoutAnOutroOrWithoutAClip) {
  // With nothing playing, an exit request has no effect.
  animator.requestExit();
  EXPECT_FALSE(animator.clipName().has_value());
  playFromOrigin("loop18");
  auto loopWaiter = watch(animator.nextLoop());
  animator.requestExit();
  loop.runUntilIdle();
  EXPECT_FALSE(animator.clipName().has_value()) << "playOutro without an outro stops at once";
  EXPECT_EQ(loopWaiter->message(), "Animator cancelled");
}

TEST_F(SpriteAnimatorTest, AFinishFrameExitOnTheLoopsLastFrameCancelsInsteadOfCompletingTheLoop) {
  // After nine ticks frame 11, the loop's last frame, is on screen. finishFrame lets its nine-tick
  // hold end, then stops instead of going back to frame 10.
  playFromOrigin("loop18", PlayOptions{1.0, ExitPolicy::finishFrame});
  ticks(9);
  EXPECT_EQ(animator.frameIndex(), 11);
  auto loopWaiter = watch(animator.nextLoop());
  animator.requestExit();
  ticks(8);
  EXPECT_TRUE(animator.clipName().has_value());
  ticks(1);
  EXPECT_FALSE(animator.clipName().has_value());
  EXPECT_EQ(animator.frameIndex(), 11) << "the next frame is not shown";
  EXPECT_EQ(loopWaiter->message(), "Animator cancelled");
}

// A waiter taken while nothing plays stays pending until stop() fails the loop waiter and
// completes the stop waiter.
TEST_F(SpriteAnimatorTest, StopWithNothingPlayingStillResolvesBothWaiters) {
  auto loopWaiter = watch(animator.nextLoop());
  auto stopWaiter = watch(animator.onStopped());
  loop.runUntilIdle();
  EXPECT_FALSE(loopWaiter->completed) << "a waiter taken while nothing plays waits for an event";
  animator.stop();
  loop.runUntilIdle();
  EXPECT_EQ(loopWaiter->message(), "Animator cancelled");
  EXPECT_TRUE(stopWaiter->completed);
  EXPECT_TRUE(loop.uncaughtErrors().empty()) << "an unawaited loop waiter failure is not reported";
}

TEST_F(SpriteAnimatorTest, ALoopWaiterFailureThatNobodyAwaitsIsNotReported) {
  // Loop waiters are taken and dropped across a stop, a new play and a dispose. None of their
  // failures reaches the loop's uncaught errors.
  playFromOrigin("loop18");
  (void)animator.nextLoop();  // taken, never listened to
  animator.stop();
  (void)animator.nextLoop();
  animator.play("loop18");
  (void)animator.nextLoop();
  animator.dispose();
  loop.runUntilIdle();
  EXPECT_TRUE(loop.uncaughtErrors().empty());
}

// setSpeed changes only the speed in the current options. The next play brings its own
// PlayOptions, which here are the defaults.
TEST_F(SpriteAnimatorTest, ASpeedSetDuringAPlayLastsUntilTheNextPlay) {
  playFromOrigin("loop18", PlayOptions{1.0, ExitPolicy::finishFrame});
  animator.setSpeed(3.0);
  EXPECT_EQ(animator.options().speed, 3.0);
  EXPECT_EQ(animator.options().exitPolicy, ExitPolicy::finishFrame) << "the policy stays";
  animator.play("loop18");
  EXPECT_EQ(animator.options().speed, 1.0) << "the next play brings its own options";
}

TEST_F(SpriteAnimatorTest, WaitersAreSharedUntilTheyResolve) {
  playFromOrigin("loop18");
  // Repeated calls return the same pending waiter. Once the loop completes after 18 ticks, the
  // next call creates a new one.
  EXPECT_TRUE(animator.nextLoop().isSameAs(animator.nextLoop()));
  EXPECT_TRUE(animator.onStopped().isSameAs(animator.onStopped()));
  auto first = animator.nextLoop();
  ticks(18);
  EXPECT_FALSE(animator.nextLoop().isSameAs(first));
}

// The index counts spans across intro, loop and outro. With "full" these are intro 0 and 1, loop 2
// and 3, and outro 4 and 5.
TEST_F(SpriteAnimatorTest, TheSequenceIndexCountsFromTheStartOfTheClip) {
  playFromOrigin("full");
  EXPECT_EQ(animator.currentSequenceIndex(), 0);
  ticks(2);
  EXPECT_EQ(animator.currentSequenceIndex(), 1);
  ticks(2);
  EXPECT_EQ(animator.segment(), Segment::loop);
  EXPECT_EQ(animator.currentSequenceIndex(), 2);
  ticks(3);
  EXPECT_EQ(animator.currentSequenceIndex(), 3);
  // The exit enters the outro at index 4. Its first frame holds for two ticks, so those two ticks
  // reach index 5.
  animator.requestExit();
  ticks(2);
  EXPECT_EQ(animator.currentSequenceIndex(), 5);
}

TEST_F(SpriteAnimatorTest, SpeedsThatAreNotPositiveOrNotFiniteBecomeOne) {
  // Zero, negative, NaN and infinite speeds are each replaced by 1.0.
  for (double speed : {0.0, -2.0, std::nan(""), static_cast<double>(INFINITY)}) {
    animator.setSpeed(speed);
    EXPECT_EQ(animator.options().speed, 1.0) << speed;
  }
  animator.setSpeed(1.5);
  EXPECT_EQ(animator.options().speed, 1.5);
  // A NaN speed in the play options must not freeze the clock.
  playFromOrigin("tiny_holds", PlayOptions{std::nan(""), ExitPolicy::playOutro});
  ticks(1);
  EXPECT_EQ(animator.frameIndex(), 8);
}

TEST_F(SpriteAnimatorTest, PauseKeepsThePositionAndResumeStartsWithAFreshOrigin) {
  playFromOrigin("loop18");
  ticks(5);
  animator.pause();
  // pause() stops the ticker, so the 3 s that pass while paused are never counted.
  EXPECT_FALSE(clock.ticks->ticker().isActive());
  clock.elapsed += toolkit::seconds(3);
  animator.resume();
  clock.ticks->ticker().tick(clock.elapsed);  // origin only
  ticks(3);
  EXPECT_EQ(animator.frameIndex(), 10);
  ticks(1);
  EXPECT_EQ(animator.frameIndex(), 11) << "5 + 4 ticks end the first hold";
}

TEST_F(SpriteAnimatorTest, ResumeDoesNothingWithoutAClipOrWhileTheTickerRuns) {
  // With no clip, resume() leaves the ticker stopped.
  animator.resume();
  EXPECT_FALSE(clock.ticks->ticker().isActive());
  playFromOrigin("loop18");
  ticks(3);
  // The ticker is already running, so resume() keeps the origin and the three ticks already
  // counted. 3 + 6 = 9 ends the first hold.
  animator.resume();
  ticks(6);
  EXPECT_EQ(animator.frameIndex(), 11) << "no origin reset happened";
}

TEST_F(SpriteAnimatorTest, PlayAndStopStopTheTickerWhileFramesAreMuted) {
  playFromOrigin("loop18");
  // While frames are muted the ticker stays active, but the animator reports that it is not
  // ticking.
  clock.ticks->setFramesMuted(true);
  EXPECT_TRUE(clock.ticks->ticker().isActive());
  EXPECT_FALSE(animator.isTicking());
  animator.play("other");
  EXPECT_EQ(clock.ticks->ticker().startCount(), 2)
      << "the active ticker is stopped and started anew";
  animator.stop();
  EXPECT_FALSE(clock.ticks->ticker().isActive());
}

// After dispose, the loop waiter fails with "Animator disposed", the stop waiter completes and the
// ticker is disposed.
TEST_F(SpriteAnimatorTest, DisposeFailsTheLoopWaiterCompletesTheStopWaiterAndDisposesTheTicker) {
  playFromOrigin("loop18");
  auto loopWaiter = watch(animator.nextLoop());
  auto stopWaiter = watch(animator.onStopped());
  animator.dispose();
  loop.runUntilIdle();
  EXPECT_EQ(loopWaiter->message(), "Animator disposed");
  EXPECT_TRUE(stopWaiter->completed);
  EXPECT_TRUE(clock.ticks->ticker().isDisposed());
  // A waiter taken after dispose stays pending, and it adds no uncaught error.
  EXPECT_EQ(watch(animator.nextLoop())->completed, false);
  loop.runUntilIdle();
  EXPECT_TRUE(loop.uncaughtErrors().empty());
}

}  // namespace
}  // namespace app
