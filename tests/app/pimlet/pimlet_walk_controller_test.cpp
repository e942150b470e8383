/*
 * Checks the walk controller. On request it measures the room beside the window on its display,
 * draws whether to run and how far to go, then moves the window by fixed steps on a 40 ms timer
 * until the target is reached. The fixture feeds scripted random draws to fake screen and window
 * manager hosts and records start and end reports; steps() rebuilds each move from the setPosition
 * calls. Further tests cover suspend and resume, which re-read the window and may clamp or end the
 * walk, plus failing calls, overlapping requests, stop and dispose.
 */
#include "app/pimlet/pimlet_walk_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "plugins/common/fake/scripted_reply.h"
#include "tests/support/companion/companion_harness.h"
#include "tests/support/toolkit/scripted_random_generator.h"
#include "toolkit/foundation/errors.h"

namespace app {
namespace {

using plugins::screen::FakeScreen;
using toolkit::milliseconds;
using toolkit::testing::ScriptedRandomGenerator;

// The walks run on the real window helpers against the fakes, on the engine's clock.
struct PimletWalkControllerTest : ::testing::Test {
  testsupport::CompanionHarness harness;
  // Starts with no draws, and each test pushes the values a walk will consume. When a run is
  // possible, the first draw decides it and the next sets the distance; otherwise only the
  // distance is drawn, as the room cases show.
  std::shared_ptr<ScriptedRandomGenerator> random =
      std::make_shared<ScriptedRandomGenerator>(std::vector<double>{});
  // canWalk reads this flag on every call, so a test can forbid walking in the middle of a walk.
  bool walkingAllowed = true;
  std::vector<std::string> reports;
  std::shared_ptr<PimletWalkController> walker = PimletWalkController::create({
      .canWalk = [this] { return walkingAllowed; },
      .onWalkStart =
          [this](bool facingLeft, bool running) {
            reports.push_back(std::string("start") + (facingLeft ? " left" : " right") +
                              (running ? " running" : ""));
          },
      .onWalkEnd = [this] { reports.push_back("end"); },
      .random = random,
  });

  // One display whose work area is `width` wide from x = 0, the window at `x`.
  void placeOn(double width, double x) {
    harness.screen().setDisplays({FakeScreen::Display::at("one", {0, 0}, {width, 1080})});
    harness.windowManager().window().bounds = {x, 100, 300, 300};
  }
  double windowX() { return harness.windowManager().window().bounds.x; }
  toolkit::testing::Settled<void> start() { return harness.settle(walker->maybeStartWalk()); }
  // The horizontal offsets of the walk's moves so far.
  std::vector<double> steps() {
    // Each setPosition x is compared with the one before it, starting from stepsFrom, which gives
    // the movement per tick. The tests place the window at x = 0, which is what stepsFrom holds.
    std::vector<double> offsets;
    double previous = stepsFrom;
    for (const auto& call : harness.windowManager().channel().calls()) {
      if (call.method == "setPosition") {
        const double x = *call.arguments.asMap()->at(codec::EncodableValue("x")).asNumber();
        offsets.push_back(x - previous);
        previous = x;
      }
    }
    return offsets;
  }
  double stepsFrom = 0;
};

TEST_F(PimletWalkControllerTest, AWalkOf500PixelsTakes178FullStepsAndOneOf1Point6) {
  placeOn(2000, 0);
  random->pushDoubles({0.9, 0.0});  // no run; the shortest walk, a quarter of 2000
  ASSERT_FALSE(start().failed());
  EXPECT_EQ(reports, (std::vector<std::string>{"start right"}));
  EXPECT_TRUE(walker->isWalking());
  harness.advance(milliseconds(39));
  EXPECT_TRUE(steps().empty()) << "the first step comes one period after the start";
  // 178 steps of 2.8 cover 498.4 pixels, and the 179th moves the remaining 1.6 to land on 500. 179
  // periods of 40 ms give a tick for each of them.
  harness.advance(milliseconds(179 * 40));
  const std::vector<double> moved = steps();
  ASSERT_EQ(moved.size(), 179u);
  for (std::size_t i = 0; i < 178; ++i) {
    ASSERT_NEAR(moved[i], 2.8, 1e-9) << "step " << i;
  }
  EXPECT_NEAR(moved[178], 1.6, 1e-9);
  EXPECT_NEAR(windowX(), 500, 1e-9);
  EXPECT_EQ(reports, (std::vector<std::string>{"start right", "end"}));
  harness.advance(milliseconds(400));
  EXPECT_EQ(steps().size(), 179u) << "no timer after the end";
}

TEST_F(PimletWalkControllerTest, AWalkOf490Point4PixelsEndsAfter175StepsJustShortOfItsTarget) {
  placeOn(1920, 0);
  // The distance draw gives 480 + (10.4 / 480) × 480 = 490.4. 175 steps reach 490, and the
  // leftover 0.4 is not walked, so the walk ends there, unlike the 1.6 leftover of the 500-pixel
  // walk.
  random->pushDoubles({0.9, 10.4 / 480});
  ASSERT_FALSE(start().failed());
  harness.advance(milliseconds(200 * 40));
  EXPECT_EQ(steps().size(), 175u);
  EXPECT_NEAR(windowX(), 490, 1e-9);
  EXPECT_EQ(reports.back(), "end");
}

TEST_F(PimletWalkControllerTest, ARunOf1000PixelsTakes178StepsOf5Point6AndOneOf3Point2) {
  placeOn(2000, 0);
  random->pushDoubles({0.1, 0.0});  // a run; the shortest, half of 2000
  ASSERT_FALSE(start().failed());
  EXPECT_EQ(reports, (std::vector<std::string>{"start right running"}));
  // Running doubles the step to 5.6: 178 × 5.6 = 996.8, and then 3.2 more reaches 1000.
  harness.advance(milliseconds(200 * 40));
  const std::vector<double> moved = steps();
  ASSERT_EQ(moved.size(), 179u);
  EXPECT_NEAR(moved[0], 5.6, 1e-9);
  EXPECT_NEAR(moved[177], 5.6, 1e-9);
  EXPECT_NEAR(moved[178], 3.2, 1e-9);
  EXPECT_NEAR(windowX(), 1000, 1e-9);
}

// Room is measured on each side of a 300-wide window: at x = 810 of 1920, both sides have 810. A
// walk is drawn between a quarter of the width and the smaller of the room and half the width; a
// run is drawn between half the width and the room. In these cases a run draw is taken only going
// right with more than half the width free. With 100 on each side of 500, short of a quarter
// (125), nothing is drawn and no walk starts.
TEST(PimletWalkControllerRoomTest, TheSideTheRunAndTheDistanceFollowTheRoom) {
  struct Case {
    const char* name;
    double width;
    double x;
    std::vector<double> draws;
    std::string report;  // empty: no walk
    int drawsUsed;
    double distance;
  };
  const std::vector<Case> cases = {
      {"equal room goes right, too little for a run",
       1920,
       810,
       {0.5},
       "start right",
       1,
       480 + 0.5 * (810 - 480)},
      {"at the right edge: left, never a run",
       1920,
       1620,
       {0.25},
       "start left",
       1,
       480 + 0.25 * 480},
      {"a run draws below 0.35",
       1920,
       0,
       {0.34, 0.5},
       "start right running",
       2,
       960 + 0.5 * (1620 - 960)},
      {"no run at 0.35", 1920, 0, {0.35, 0.5}, "start right", 2, 480 + 0.5 * 480},
      {"both sides short of a quarter", 500, 100, {}, "", 0, 0},
  };
  // Each case gets a new harness, random source and controller, so draws and window positions
  // cannot carry over between cases; the controller is disposed at the end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::CompanionHarness fresh;
    auto draws = std::make_shared<ScriptedRandomGenerator>(c.draws);
    std::string report;
    auto controller = PimletWalkController::create({.canWalk = [] { return true; },
                                                    .onWalkStart =
                                                        [&report](bool left, bool running) {
                                                          report = std::string("start") +
                                                                   (left ? " left" : " right") +
                                                                   (running ? " running" : "");
                                                        },
                                                    .onWalkEnd = [] {},
                                                    .random = draws});
    fresh.screen().setDisplays({FakeScreen::Display::at("one", {0, 0}, {c.width, 1080})});
    fresh.windowManager().window().bounds = {c.x, 0, 300, 300};
    ASSERT_FALSE(fresh.settle(controller->maybeStartWalk()).failed());
    EXPECT_EQ(report, c.report);
    EXPECT_EQ(draws->doublesDrawn(), c.drawsUsed);
    EXPECT_EQ(controller->isWalking(), !c.report.empty());
    if (!c.report.empty()) {
      // 1000 periods is far more than any of these walks needs, so the window has reached its
      // target. The 0.5 tolerance covers a leftover that is not walked, such as the 0.4 of the
      // 490.4-pixel walk.
      fresh.advance(milliseconds(40 * 1000));
      EXPECT_NEAR(std::abs(fresh.windowManager().window().bounds.x - c.x), c.distance, 0.5);
    }
    controller->dispose();
  }
}

TEST_F(PimletWalkControllerTest, ARoomEqualToTheDrawsLowerBoundFailsTheStartWithItsArgumentError) {
  struct Case {
    const char* name;
    double width;
    double x;
    std::vector<double> draws;
    std::string message;
  };
  // When the room equals the draw's lower bound, the range is empty and the ArgumentError from
  // drawing fails the start. At 600 wide with x = 150, each side has 150, a quarter of 600. At x =
  // 660 of 1920, the right side has 960, half the width, which a run (0.1 < 0.35) needs as its
  // minimum.
  const std::vector<Case> cases = {
      {"a walk with room of a quarter",
       600,
       150,
       {},
       "min must be less than max. Got min: "
       "150.0, max: 150.0"},
      {"a run with room of a half",
       1920,
       660,
       {0.1},
       "min must be less than max. Got min: "
       "960.0, max: 960.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    random->pushDoubles(c.draws);
    placeOn(c.width, c.x);
    auto settled = start();
    EXPECT_TRUE(settled.failedWith<toolkit::ArgumentError>());
    EXPECT_EQ(settled.message(), c.message);
    EXPECT_FALSE(walker->isWalking());
    EXPECT_TRUE(reports.empty());
  }
}

// Neither a suspended controller nor one whose canWalk returns false draws anything or even reads
// the window's bounds.
TEST_F(PimletWalkControllerTest, NoWalkStartsWhileHeldOrWhenNotAllowed) {
  placeOn(2000, 0);
  walker->suspend();
  ASSERT_FALSE(start().failed());
  walkingAllowed = false;
  harness.settle(walker->resume());
  ASSERT_FALSE(start().failed());
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(random->doublesDrawn(), 0);
  EXPECT_EQ(harness.windowManager().channel().count("getBounds"), 0);
}

TEST_F(PimletWalkControllerTest, TwoOverlappingRequestsStartOneWalk) {
  placeOn(2000, 0);
  random->pushDoubles({0.9, 0.0});
  // Both requests are issued before either settles. Only one walk starts and only one timer ticks,
  // giving 10 steps in 400 ms.
  auto first = toolkit::testing::watch(walker->maybeStartWalk());
  auto second = toolkit::testing::watch(walker->maybeStartWalk());
  harness.runUntilIdle();
  EXPECT_TRUE(first->completed && second->completed);
  EXPECT_EQ(reports, (std::vector<std::string>{"start right"}));
  harness.advance(milliseconds(400));
  EXPECT_EQ(steps().size(), 10u) << "one timer, one step per period";
}

TEST_F(PimletWalkControllerTest, SuspendAndResumeInPlaceGoOnToTheSameTarget) {
  placeOn(2000, 0);
  random->pushDoubles({0.9, 0.0});
  ASSERT_FALSE(start().failed());
  harness.advance(milliseconds(400));
  // Suspending stops the ticks without ending the walk. After resume it continues to the same
  // 500-pixel target and reports the end once, with no second start.
  walker->suspend();
  EXPECT_TRUE(walker->isWalking() && walker->isSuspended());
  harness.advance(milliseconds(2000));
  EXPECT_EQ(steps().size(), 10u);
  ASSERT_FALSE(harness.settle(walker->resume()).failed());
  harness.advance(milliseconds(200 * 40));
  EXPECT_NEAR(windowX(), 500, 1e-9);
  EXPECT_EQ(reports, (std::vector<std::string>{"start right", "end"}))
      << "the flow is not restarted on resume";
}

TEST_F(PimletWalkControllerTest, ResumingOnAnotherDisplayClampsTheTargetIntoItsWorkArea) {
  harness.screen().setDisplays({FakeScreen::Display::at("one", {0, 0}, {1920, 1080}),
                                FakeScreen::Display::at("two", {1920, 0}, {1920, 1080})});
  harness.windowManager().window().bounds = {0, 100, 300, 300};
  random->pushDoubles({0.9, 0.5});  // a walk of 720 to the right
  ASSERT_FALSE(start().failed());
  walker->suspend();
  harness.windowManager().moveByUser(1800, 100);  // the centre is on the second display now
  // After the move, the target of 720 lies left of the second display's work area, which starts at
  // 1920. Resume raises the target to 1920 and the walk goes on from 1800 to there.
  ASSERT_FALSE(harness.settle(walker->resume()).failed());
  EXPECT_TRUE(walker->isWalking());
  harness.advance(milliseconds(100 * 40));
  EXPECT_NEAR(windowX(), 1920, 0.5) << "the target clamped to the second work area's left";
  EXPECT_EQ(reports.back(), "end");
}

TEST_F(PimletWalkControllerTest, AWindowDraggedPastItsTargetEndsTheWalkOnRelease) {
  placeOn(2000, 0);
  random->pushDoubles({0.9, 0.0});
  ASSERT_FALSE(start().failed());
  walker->suspend();
  // The target was 500, and dropped at 900 the window is already past it, so resume reports the
  // end instead of walking back.
  harness.windowManager().moveByUser(900, 100);
  ASSERT_FALSE(harness.settle(walker->resume()).failed());
  EXPECT_FALSE(walker->isWalking());
  EXPECT_EQ(reports, (std::vector<std::string>{"start right", "end"}));
}

TEST_F(PimletWalkControllerTest, AFailingMoveEndsTheWalkWithItsLogLine) {
  placeOn(2000, 0);
  random->pushDoubles({0.9, 0.0});
  ASSERT_FALSE(start().failed());
  // Ticks at 40, 80 and 120 ms land three steps before setPosition starts failing. The next tick's
  // failure is logged once and ends the walk.
  harness.advance(milliseconds(120));
  harness.windowManager().channel().fail("setPosition");
  harness.advance(milliseconds(400));
  EXPECT_EQ(reports, (std::vector<std::string>{"start right", "end"}));
  EXPECT_FALSE(walker->isWalking());
  EXPECT_NEAR(windowX(), 3 * 2.8, 1e-9) << "where the last successful step left it";
  EXPECT_EQ(harness.logLines(), (std::vector<std::string>{
                                    "PimletWalkController step failed: PlatformException(failed): "
                                    "The test double failed the call\n(no stack trace)"}));
}

TEST_F(PimletWalkControllerTest, ASlowPlugInDropsTicksInsteadOfTakingLargerSteps) {
  placeOn(2000, 0);
  random->pushDoubles({0.9, 0.0});
  ASSERT_FALSE(start().failed());
  // With replies held, the first move never completes, so later ticks send no further moves. After
  // release, the next tick moves one normal 2.8 step instead of catching up.
  harness.windowManager().channel().holdReplies("setPosition");
  harness.advance(milliseconds(400));
  EXPECT_EQ(harness.windowManager().channel().count("setPosition"), 1);
  harness.windowManager().channel().stopHolding();
  harness.windowManager().channel().releaseHeld();
  harness.advance(milliseconds(40));
  const std::vector<double> moved = steps();
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_NEAR(moved[0], 2.8, 1e-9);
  EXPECT_NEAR(moved[1], 2.8, 1e-9);
}

TEST_F(PimletWalkControllerTest, ATickWhileADialogueShowsEndsTheWalk) {
  placeOn(2000, 0);
  random->pushDoubles({0.9, 0.0});
  ASSERT_FALSE(start().failed());
  // Two ticks move the window; the third sees canWalk return false and ends the walk without
  // moving.
  harness.advance(milliseconds(80));
  walkingAllowed = false;
  harness.advance(milliseconds(40));
  EXPECT_EQ(reports, (std::vector<std::string>{"start right", "end"}));
  EXPECT_EQ(steps().size(), 2u);
}

TEST_F(PimletWalkControllerTest, StopAndDisposeWithoutAWalkDoNothing) {
  walker->stop();
  walker->dispose();
  EXPECT_TRUE(reports.empty());
}

TEST_F(PimletWalkControllerTest, DisposingDuringAWalkStopsItWithoutReporting) {
  placeOn(2000, 0);
  // Extra draws are queued so that a start after dispose would have what it needs; it still must
  // not walk.
  random->pushDoubles({0.9, 0.0, 0.9, 0.0});
  ASSERT_FALSE(start().failed());
  harness.advance(milliseconds(80));
  // Dispose stops the timer but does not call onWalkEnd.
  walker->dispose();
  harness.advance(milliseconds(400));
  EXPECT_EQ(steps().size(), 2u);
  EXPECT_EQ(reports, (std::vector<std::string>{"start right"}));
  ASSERT_FALSE(start().failed());
  EXPECT_FALSE(walker->isWalking()) << "nothing starts after dispose";
}

// Resume reads the bounds, and while that read is held, stop, dispose or suspend is applied. Once
// the reply arrives no timer may start. Stop ends the walk with an end report, dispose ends it
// silently, and a new suspend keeps the walk alive but paused.
TEST(PimletWalkControllerOverlapTest, AResumeOvertakenWhileItReadsStartsNoTimer) {
  struct Case {
    const char* name;
    std::function<void(PimletWalkController&)> meanwhile;
    bool walkingAfter;
    std::size_t reportsAfter;
  };
  const std::vector<Case> cases = {
      {"stop", [](PimletWalkController& w) { w.stop(); }, false, 2},
      {"dispose", [](PimletWalkController& w) { w.dispose(); }, false, 1},
      {"held again", [](PimletWalkController& w) { w.suspend(); }, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::CompanionHarness fresh;
    std::vector<std::string> seen;
    auto controller = PimletWalkController::create(
        {.canWalk = [] { return true; },
         .onWalkStart = [&seen](bool, bool) { seen.push_back("start"); },
         .onWalkEnd = [&seen] { seen.push_back("end"); },
         .random = std::make_shared<ScriptedRandomGenerator>(std::vector<double>{0.9, 0.0})});
    fresh.screen().setDisplays({FakeScreen::Display::at("one", {0, 0}, {2000, 1080})});
    fresh.windowManager().window().bounds = {0, 0, 300, 300};
    ASSERT_FALSE(fresh.settle(controller->maybeStartWalk()).failed());
    controller->suspend();
    fresh.windowManager().channel().holdReplies("getBounds");
    auto resumed = toolkit::testing::watch(controller->resume());
    fresh.runUntilIdle();
    c.meanwhile(*controller);
    fresh.windowManager().channel().stopHolding();
    fresh.windowManager().channel().releaseHeld();
    fresh.advance(milliseconds(400));
    EXPECT_TRUE(resumed->completed && !resumed->failed()) << resumed->description();
    EXPECT_EQ(fresh.windowManager().channel().count("setPosition"), 0) << "no step ran";
    EXPECT_EQ(controller->isWalking(), c.walkingAfter);
    EXPECT_EQ(seen.size(), c.reportsAfter);
  }
}

TEST_F(PimletWalkControllerTest, TwoOverlappingResumesLeaveOneTimer) {
  placeOn(2000, 0);
  random->pushDoubles({0.9, 0.0});
  ASSERT_FALSE(start().failed());
  walker->suspend();
  // Two resumes in flight at once still leave a single timer: 10 steps in 400 ms, not 20.
  auto first = toolkit::testing::watch(walker->resume());
  auto second = toolkit::testing::watch(walker->resume());
  harness.advance(milliseconds(400));
  EXPECT_TRUE(first->completed && second->completed);
  EXPECT_EQ(steps().size(), 10u);
}

TEST_F(PimletWalkControllerTest, AFailedReadOnResumeEndsTheWalk) {
  placeOn(2000, 0);
  random->pushDoubles({0.9, 0.0});
  ASSERT_FALSE(start().failed());
  walker->suspend();
  // If the display list cannot be read, resume's future fails, the walk ends with a report, and no
  // timer is left.
  harness.screen().channel().fail("getAllDisplays");
  auto settled = harness.settle(walker->resume());
  EXPECT_TRUE(settled.failed());
  EXPECT_FALSE(walker->isWalking());
  EXPECT_EQ(reports, (std::vector<std::string>{"start right", "end"}));
  harness.advance(milliseconds(400));
  EXPECT_TRUE(steps().empty());
}

TEST_F(PimletWalkControllerTest, AWorkAreaNarrowerThanTheWindowEndsTheWalkOnResume) {
  placeOn(2000, 0);
  random->pushDoubles({0.9, 0.0});
  ASSERT_FALSE(start().failed());
  walker->suspend();
  // A 200-wide work area cannot hold the 300-wide window, so resume ends the walk and its future
  // still succeeds.
  harness.screen().setDisplays({FakeScreen::Display::at("small", {0, 0}, {200, 1080})});
  ASSERT_FALSE(harness.settle(walker->resume()).failed());
  EXPECT_FALSE(walker->isWalking());
  EXPECT_EQ(reports, (std::vector<std::string>{"start right", "end"}));
}

TEST_F(PimletWalkControllerTest, AFailedReadOnStartChangesNothing) {
  placeOn(2000, 0);
  // A failed bounds read fails the start, and no walk begins or is reported.
  harness.windowManager().channel().fail("getBounds");
  EXPECT_TRUE(start().failed());
  EXPECT_FALSE(walker->isWalking());
  EXPECT_TRUE(reports.empty());
}

TEST_F(PimletWalkControllerTest, RequiredCallbacksMustBeGiven) {
  // create throws ArgumentError when the callbacks besides canWalk are left out.
  EXPECT_THROW(PimletWalkController::create({.canWalk = [] { return true; }}),
               toolkit::ArgumentError);
}

}  // namespace
}  // namespace app
