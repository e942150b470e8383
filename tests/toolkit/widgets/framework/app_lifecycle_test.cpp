#include "toolkit/widgets/framework/app_lifecycle.h"

#include <gtest/gtest.h>

#include "tests/toolkit/widgets/support/probe.h"
#include "toolkit/foundation/errors.h"
#include "toolkit/scheduler/virtual_time_loop.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/widgets/framework/build_owner.h"

namespace toolkit::testing {
namespace {

class RecordingObserver final : public AppLifecycleObserver {
 public:
  void didChangeAppLifecycleState(AppLifecycleState state) override { states.push_back(state); }
  std::vector<AppLifecycleState> states;
};

TEST(AppLifecycleTest, ObserversHearEveryChangeUntilTheyAreRemoved) {
  ViewTester tester;
  RecordingObserver observer;
  tester.pumpWidget(Probe::make({.onInit = [&observer](StateBase& state) {
    AppLifecycle::of(state.context()).addObserver(observer);
  }}));
  const std::vector<AppLifecycleState> sequence = {
      AppLifecycleState::inactive, AppLifecycleState::hidden,   AppLifecycleState::paused,
      AppLifecycleState::paused,   AppLifecycleState::detached, AppLifecycleState::resumed};
  for (AppLifecycleState state : sequence) {
    tester.setLifecycleState(state);
  }
  EXPECT_EQ(observer.states,
            (std::vector<AppLifecycleState>{AppLifecycleState::inactive, AppLifecycleState::hidden,
                                            AppLifecycleState::paused, AppLifecycleState::detached,
                                            AppLifecycleState::resumed}));
  tester.view().lifecycle().removeObserver(observer);
  tester.setLifecycleState(AppLifecycleState::paused);
  EXPECT_EQ(observer.states.size(), 5u);
}

TEST(AppLifecycleTest, AnObserverRemovedDuringANotificationIsNotToldLater) {
  AppLifecycle lifecycle;
  RecordingObserver second;
  class Remover final : public AppLifecycleObserver {
   public:
    Remover(AppLifecycle& lifecycle, AppLifecycleObserver& other)
        : _lifecycle(lifecycle), _other(other) {}
    void didChangeAppLifecycleState(AppLifecycleState) override {
      _lifecycle.removeObserver(_other);
    }

   private:
    AppLifecycle& _lifecycle;
    AppLifecycleObserver& _other;
  } remover(lifecycle, second);
  lifecycle.addObserver(remover);
  lifecycle.addObserver(second);
  lifecycle.setState(AppLifecycleState::paused);
  EXPECT_TRUE(second.states.empty());
}

TEST(AppLifecycleTest, AFailingObserverIsReportedAndTheOthersAreStillTold) {
  VirtualTimeLoop loop;
  AppLifecycle lifecycle;
  class FailingObserver final : public AppLifecycleObserver {
   public:
    void didChangeAppLifecycleState(AppLifecycleState) override {
      throw StateError("observer failed");
    }
  } failing;
  RecordingObserver before;
  RecordingObserver after;
  lifecycle.addObserver(before);
  lifecycle.addObserver(failing);
  lifecycle.addObserver(after);
  EXPECT_NO_THROW(lifecycle.setState(AppLifecycleState::paused));
  EXPECT_EQ(lifecycle.state(), AppLifecycleState::paused);
  EXPECT_EQ(before.states, std::vector<AppLifecycleState>{AppLifecycleState::paused});
  EXPECT_EQ(after.states, std::vector<AppLifecycleState>{AppLifecycleState::paused});
  EXPECT_EQ(loop.uncaughtErrorMessages(), std::vector<std::string>{"observer failed"});
}

TEST(AppLifecycleTest, FramesStopWhileTheApplicationIsInTheBackground) {
  ViewTester tester;
  tester.pumpWidget(Probe::make({.name = "a"}));
  tester.setLifecycleState(AppLifecycleState::paused);
  ProbeState* state = tester.findState<ProbeState>();
  state->setState();
  tester.pump(milliseconds(100));
  EXPECT_EQ(state->builds, 1);
  tester.setLifecycleState(AppLifecycleState::resumed);
  tester.pump();
  EXPECT_EQ(state->builds, 2);
}

}  // namespace
}  // namespace toolkit::testing
