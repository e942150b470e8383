/*
 * Checks AppLifecycle's observer list. An observer added through a Subscription hears each
 * distinct state change in order, and hears nothing after its subscription is cancelled, including
 * a cancel made by an earlier observer during the same notification. A throwing observer is
 * reported as an uncaught error on the loop while later observers are still told. While the app is
 * paused, dirty states are not rebuilt until it resumes.
 */
#include "toolkit/widgets/framework/app_lifecycle.h"

#include <gtest/gtest.h>

#include "tests/support/toolkit/probe.h"
#include "tests/support/toolkit/view_tester.h"
#include "toolkit/foundation/errors.h"
#include "toolkit/scheduler/virtual_time_loop.h"
#include "toolkit/widgets/framework/build_owner.h"

namespace toolkit::testing {
namespace {

// Keeps every state it is told, in order, so tests can compare the whole sequence.
class RecordingObserver final : public AppLifecycleObserver {
 public:
  void didChangeAppLifecycleState(AppLifecycleState state) override { states.push_back(state); }
  std::vector<AppLifecycleState> states;
};

TEST(AppLifecycleTest, ObserversHearEveryChangeUntilTheyAreRemoved) {
  ViewTester tester;
  auto observer = std::make_shared<RecordingObserver>();
  Subscription observing;
  tester.pumpWidget(Probe::make({.onInit = [&](StateBase& state) {
    // The observer is added from onInit through the mounted tree's context; the Subscription lives
    // outside the widget so the test can cancel it later.
    observing = AppLifecycle::of(state.context()).addObserver(observer);
  }}));
  // paused is set twice in a row, but the expected list below holds it once, so setting the
  // current state again notifies nobody.
  const std::vector<AppLifecycleState> sequence = {
      AppLifecycleState::inactive, AppLifecycleState::hidden,   AppLifecycleState::paused,
      AppLifecycleState::paused,   AppLifecycleState::detached, AppLifecycleState::resumed};
  for (AppLifecycleState state : sequence) {
    tester.setLifecycleState(state);
  }
  EXPECT_EQ(observer->states,
            (std::vector<AppLifecycleState>{AppLifecycleState::inactive, AppLifecycleState::hidden,
                                            AppLifecycleState::paused, AppLifecycleState::detached,
                                            AppLifecycleState::resumed}));
  observing.cancel();
  // After cancel, a further change must leave the five recorded states untouched.
  tester.setLifecycleState(AppLifecycleState::paused);
  EXPECT_EQ(observer->states.size(), 5u);
}

TEST(AppLifecycleTest, AnObserverRemovedDuringANotificationIsNotToldLater) {
  AppLifecycle lifecycle;
  auto second = std::make_shared<RecordingObserver>();
  Subscription secondObserving;
  class Remover final : public AppLifecycleObserver {
   public:
    explicit Remover(Subscription& other) : _other(other) {}
    void didChangeAppLifecycleState(AppLifecycleState) override { _other.cancel(); }

   private:
    Subscription& _other;
  };
  // Remover is added before `second`, so it runs first in the notification and cancels `second`'s
  // subscription before `second` would be reached.
  auto remover = std::make_shared<Remover>(secondObserving);
  const Subscription removerObserving = lifecycle.addObserver(remover);
  secondObserving = lifecycle.addObserver(second);
  lifecycle.setState(AppLifecycleState::paused);
  EXPECT_TRUE(second->states.empty());
}

TEST(AppLifecycleTest, AFailingObserverIsReportedAndTheOthersAreStillTold) {
  // The loop collects the uncaught error that the failing observer raises, which is checked at the
  // end.
  VirtualTimeLoop loop;
  AppLifecycle lifecycle;
  class FailingObserver final : public AppLifecycleObserver {
   public:
    void didChangeAppLifecycleState(AppLifecycleState) override {
      throw StateError("observer failed");
    }
  };
  auto before = std::make_shared<RecordingObserver>();
  auto failing = std::make_shared<FailingObserver>();
  auto after = std::make_shared<RecordingObserver>();
  const Subscription observingBefore = lifecycle.addObserver(before);
  const Subscription observingFailing = lifecycle.addObserver(failing);
  const Subscription observingAfter = lifecycle.addObserver(after);
  // The observer's throw is kept from reaching the caller. The state is still updated, and the
  // observers on both sides of the failing one are told.
  EXPECT_NO_THROW(lifecycle.setState(AppLifecycleState::paused));
  EXPECT_EQ(lifecycle.state(), AppLifecycleState::paused);
  EXPECT_EQ(before->states, std::vector<AppLifecycleState>{AppLifecycleState::paused});
  EXPECT_EQ(after->states, std::vector<AppLifecycleState>{AppLifecycleState::paused});
  EXPECT_EQ(loop.uncaughtErrorMessages(), std::vector<std::string>{"observer failed"});
}

TEST(AppLifecycleTest, FramesStopWhileTheApplicationIsInTheBackground) {
  ViewTester tester;
  tester.pumpWidget(Probe::make({.name = "a"}));
  // Pausing stops frames: the setState below marks the probe dirty, but even 100 ms of pumping
  // produces no rebuild.
  tester.setLifecycleState(AppLifecycleState::paused);
  ProbeState* state = tester.findState<ProbeState>();
  state->setState();
  tester.pump(milliseconds(100));
  EXPECT_EQ(state->builds, 1);
  // Resuming lets the pending rebuild run in the next pump, taking builds from 1 to 2.
  tester.setLifecycleState(AppLifecycleState::resumed);
  tester.pump();
  EXPECT_EQ(state->builds, 2);
}

}  // namespace
}  // namespace toolkit::testing
