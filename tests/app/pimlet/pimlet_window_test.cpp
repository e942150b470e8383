/*
 * Drives initPimletWindow and the other pimlet window helpers against a companion harness. The
 * harness's fake window manager, screen and overlay record each channel call, and the tests check
 * both the call order and the fake window's final state. The fixture builds one harness per test,
 * binds a reference to its fake window, and settles a set-up with optional saved coordinates.
 * Tests that need a differently sized start window build their own harness, so the bounds are set
 * before any call is made. Failures are scripted per method on the fake channels, which lets a
 * test stop or let through one step of the set-up.
 */
#include "app/pimlet/pimlet_window.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "plugins/common/fake/scripted_reply.h"
#include "tests/support/companion/companion_harness.h"
#include "toolkit/services/method_call_error.h"

namespace app {
namespace {

using plugins::fake::ScriptedReply;
using plugins::screen::FakeScreen;
using plugins::window_manager::FakeWindowManager;
using toolkit::Offset;
using toolkit::Rect;

// Every call a full set-up makes across both channels, in order: the size read, the state queries,
// the styling, then centring, with the overlay show last. setBackgroundColor and setSkipTaskbar
// each appear twice. The first setSkipTaskbar carries false, as checked below, and the later one
// leaves the window with skipTaskbar true. A window already close to 300 x 300 stops after the
// first two entries.
const std::vector<std::string> kWholeSetUp = {"pimlet/window_manager ensureInitialized",
                                              "pimlet/window_manager getBounds",
                                              "pimlet/window_manager waitUntilReadyToShow",
                                              "pimlet/window_manager setTitleBarStyle",
                                              "pimlet/window_manager isFullScreen",
                                              "pimlet/window_manager isMaximized",
                                              "pimlet/window_manager isMinimized",
                                              "pimlet/window_manager setSize",
                                              "pimlet/window_manager setBackgroundColor",
                                              "pimlet/window_manager setSkipTaskbar",
                                              "pimlet/window_manager setAsFrameless",
                                              "pimlet/window_manager setAlwaysOnTop",
                                              "pimlet/window_manager setHasShadow",
                                              "pimlet/window_manager setBackgroundColor",
                                              "pimlet/window_manager setMinimumSize",
                                              "pimlet/window_manager setMaximumSize",
                                              "pimlet/window_manager setSkipTaskbar",
                                              "pimlet/window_manager center",
                                              "pimlet/overlay showInactive"};

struct PimletWindowTest : ::testing::Test {
  testsupport::CompanionHarness harness;
  // Bound to the harness's fake window, so it relies on harness being declared first, since
  // members are initialised in declaration order.
  FakeWindowManager::Window& window = harness.windowManager().window();

  // Settles one initPimletWindow run; left and top stay empty unless a test passes saved
  // coordinates.
  toolkit::testing::Settled<void> setUp(std::optional<double> left = std::nullopt,
                                        std::optional<double> top = std::nullopt) {
    return harness.settle(initPimletWindow(left, top));
  }
};

TEST_F(PimletWindowTest, TheHostsWindowBecomesTheCompanionsInOrder) {
  auto settled = setUp();
  ASSERT_TRUE(settled.completed && !settled.failed()) << settled.description();
  EXPECT_EQ(harness.calls().sequence(), kWholeSetUp);
  // The 810, 370 corner is the 300 x 300 window centred in a 1920 x 1040 work area: (1920 - 300) /
  // 2 = 810 and (1040 - 300) / 2 = 370.
  EXPECT_EQ(window.bounds, (FakeWindowManager::Area{810, 370, 300, 300}));
  EXPECT_TRUE(window.titleBarHidden);
  EXPECT_TRUE(window.windowButtonsVisible);
  EXPECT_TRUE(window.frameless);
  EXPECT_TRUE(window.alwaysOnTop);
  EXPECT_FALSE(window.hasShadow);
  EXPECT_EQ(window.background, (FakeWindowManager::Argb{0, 0, 0, 0}));
  EXPECT_EQ(window.minimumSize, (FakeWindowManager::Extent{300, 300}));
  EXPECT_EQ(window.maximumSize, (FakeWindowManager::Extent{300, 300}));
  EXPECT_TRUE(window.skipTaskbar);
  EXPECT_TRUE(window.visible);
  EXPECT_EQ(harness.overlay().showsInactive(), 1);
  // Counting from ensureInitialized at 0, calls[9] is the first setSkipTaskbar in kWholeSetUp;
  // skipTaskbar ends true because of the later one.
  const auto calls = harness.windowManager().channel().calls();
  EXPECT_EQ(calls[9].arguments,
            codec::EncodableValue(codec::EncodableMap{{"isSkipTaskbar", false}}))
      << "the start options keep the taskbar button";
}

TEST(PimletWindowSizeTest, AWindowWithinAPixelOf300IsLeftAloneAndNotShown) {
  struct Case {
    double width;
    double height;
    bool setUp;
  };
  // Left alone means both sides differ from 300 by less than one pixel. 300.5 x 299.2 is off by
  // 0.5 and 0.8, so only ensureInitialized and getBounds run. 301 is off by exactly 1 and 298.9 by
  // 1.1, so each of those triggers the whole set-up and the show.
  for (const Case c : {Case{300.5, 299.2, false}, Case{300, 300, false}, Case{301, 300, true},
                       Case{300, 298.9, true}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    // A fresh harness per case, so each starts with its own call log and its own bounds before
    // initPimletWindow reads them.
    testsupport::CompanionHarness fresh;
    fresh.windowManager().window().bounds = {10, 10, c.width, c.height};
    auto settled = fresh.settle(initPimletWindow(std::nullopt, std::nullopt));
    EXPECT_TRUE(settled.completed && !settled.failed()) << settled.description();
    EXPECT_EQ(fresh.calls().sequence().size(), c.setUp ? kWholeSetUp.size() : 2u);
    EXPECT_EQ(fresh.overlay().showsInactive(), c.setUp ? 1 : 0);
    if (!c.setUp) {
      EXPECT_EQ(fresh.windowManager().window().bounds,
                (FakeWindowManager::Area{10, 10, c.width, c.height}));
    }
  }
}

TEST_F(PimletWindowTest, AFailedSizeReadGoesOnWithTheWholeSetUp) {
  window.bounds = {10, 10, 300, 300};
  // getBounds fails although the window is already 300 x 300, so the size is unknown and the
  // set-up runs in full instead of stopping after two calls.
  harness.windowManager().channel().fail("getBounds");
  auto settled = setUp();
  EXPECT_FALSE(settled.failed()) << settled.description();
  EXPECT_EQ(harness.calls().sequence(), kWholeSetUp);
}

TEST_F(PimletWindowTest, AFailingLaterStepEndsTheSetUpBeforeTheShow) {
  // A failure midway surfaces as MethodCallError, and nothing after setHasShadow runs, so the
  // overlay never shows and the window stays hidden.
  harness.windowManager().channel().fail("setHasShadow");
  auto settled = setUp();
  EXPECT_TRUE(settled.failedWith<toolkit::MethodCallError>());
  EXPECT_EQ(harness.calls().sequence().back(), "pimlet/window_manager setHasShadow");
  EXPECT_EQ(harness.overlay().showsInactive(), 0);
  EXPECT_FALSE(window.visible);
}

TEST_F(PimletWindowTest, AFullScreenMaximisedAndMinimisedWindowIsReturnedToNormal) {
  window.fullScreen = window.maximized = window.minimized = true;
  ASSERT_FALSE(setUp().failed());
  const auto methods = harness.windowManager().channel().methods();
  // Methods 4 to 10 on the window manager channel. Each state query is followed by its correction
  // here because the fake reports true for all three, and setSize comes only after them.
  EXPECT_EQ(std::vector<std::string>(methods.begin() + 4, methods.begin() + 11),
            (std::vector<std::string>{"isFullScreen", "setFullScreen", "isMaximized", "unmaximize",
                                      "isMinimized", "restore", "setSize"}));
  EXPECT_FALSE(window.fullScreen || window.maximized || window.minimized);
}

TEST_F(PimletWindowTest, SavedCoordinatesPlaceTheWindowWhereverTheyAre) {
  // With both coordinates present the window goes exactly there, even far off any display, and
  // centring is skipped.
  ASSERT_FALSE(setUp(-2000.0, 50.0).failed());
  EXPECT_EQ(window.bounds, (FakeWindowManager::Area{-2000, 50, 300, 300}));
  EXPECT_EQ(harness.windowManager().channel().count("center"), 0);
}

TEST_F(PimletWindowTest, WithOneSavedCoordinateTheWindowIsCentred) {
  // With only left given, the saved spot is ignored and the window is centred as on a first start.
  ASSERT_FALSE(setUp(120.0, std::nullopt).failed());
  EXPECT_EQ(window.bounds, (FakeWindowManager::Area{810, 370, 300, 300}));
  EXPECT_EQ(harness.windowManager().channel().count("setPosition"), 0);
}

TEST_F(PimletWindowTest, AFailedShowStillCompletesTheSetUp) {
  // Every overlay call answers not implemented. The set-up still completes and the failure shows
  // up only as a single log line.
  harness.overlay().channel().failEveryCall(ScriptedReply::notImplemented());
  auto settled = setUp();
  EXPECT_TRUE(settled.completed && !settled.failed()) << settled.description();
  EXPECT_EQ(harness.countLogLinesStartingWith("PimletOverlayChannel.showInactive failed: "), 1);
}

TEST_F(PimletWindowTest, ThePositionIsTheBoundsTopLeftCorner) {
  window.bounds = {12.5, -40, 300, 300};
  // The position is the bounds' x and y as they stand, fractions and negatives included.
  EXPECT_EQ(harness.settle(pimletWindowPosition()).value, (Offset{12.5, -40}));
}

TEST_F(PimletWindowTest, AMoveIsAReadAndAWrite) {
  window.bounds = {100, 200, 300, 300};
  // The move reads the bounds and then writes x + dx, y + dy: 100 + 2.8 gives 102.8, and y stays
  // 200.
  ASSERT_FALSE(harness.settle(movePimletWindowBy({2.8, 0})).failed());
  EXPECT_EQ(harness.windowManager().channel().methods(),
            (std::vector<std::string>{"getBounds", "setPosition"}));
  EXPECT_DOUBLE_EQ(window.bounds.x, 102.8);
  EXPECT_EQ(window.bounds.y, 200);

  // With the write failing, the move reports failure and x keeps the earlier 102.8.
  harness.windowManager().channel().fail("setPosition");
  EXPECT_TRUE(harness.settle(movePimletWindowBy({2.8, 0})).failed());
  EXPECT_DOUBLE_EQ(window.bounds.x, 102.8);
}

TEST_F(PimletWindowTest, TheVisibleFrameIsTheWorkAreaThatHoldsTheWindowsCentre) {
  // Two 1920 x 1080 displays side by side, so the second starts at x 1920; the expected frames
  // show a 1040-high work area on each.
  const FakeScreen::Display first = FakeScreen::Display::at("one", {0, 0}, {1920, 1080});
  const FakeScreen::Display second = FakeScreen::Display::at("two", {1920, 0}, {1920, 1080});
  struct Case {
    const char* name;
    std::vector<FakeScreen::Display> displays;
    FakeWindowManager::Area window;
    Rect frame;
  };
  // Area reads x, y, width, height, while Rect reads left, top, right, bottom, so the second frame
  // spans 1920 to 3840. The centre is x + 150, y + 150. 1770 puts it at 1920, the second display's
  // left edge, which belongs to the second; 1769 gives 1919, still on the first. A y of 890 puts
  // the centre at 1040, outside both work areas, so the first display's frame is given, as it is
  // for a window dragged far off. A missing work-area origin counts as 0, 0, and a missing
  // work-area size falls back to the full display size.
  const std::vector<Case> cases = {
      {"on the first", {first, second}, {100, 100, 300, 300}, Rect{0, 0, 1920, 1040}},
      {"centre on the shared edge",
       {first, second},
       {1770, 100, 300, 300},
       Rect{1920, 0, 3840, 1040}},
      {"centre one pixel short of the edge",
       {first, second},
       {1769, 100, 300, 300},
       Rect{0, 0, 1920, 1040}},
      {"centre on the bottom edge", {first, second}, {2000, 890, 300, 300}, Rect{0, 0, 1920, 1040}},
      {"dragged far outside", {first, second}, {-5000, 9000, 300, 300}, Rect{0, 0, 1920, 1040}},
      {"no work-area origin",
       {FakeScreen::Display{"a", {1280, 1024}, std::nullopt, FakeScreen::Extent{1280, 984}}},
       {100, 100, 300, 300},
       Rect{0, 0, 1280, 984}},
      {"no work-area size",
       {FakeScreen::Display{"a", {1280, 1024}, FakeScreen::Point{0, 0}, std::nullopt}},
       {100, 100, 300, 300},
       Rect{0, 0, 1280, 1024}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    harness.screen().setDisplays(c.displays);
    window.bounds = c.window;
    auto settled = harness.settle(pimletVisibleScreenFrame());
    // Stops this case before an empty result would be dereferenced.
    ASSERT_TRUE(settled.value) << settled.description();
    EXPECT_EQ(*settled.value, c.frame);
  }
}

TEST_F(PimletWindowTest, WithoutDisplaysThePrimarysWorkAreaIsGivenWithoutReadingThePosition) {
  harness.screen().displays.clear();
  auto settled = harness.settle(pimletVisibleScreenFrame());
  // With no displays, the 1920 x 1040 primary work area comes back without any getBounds call,
  // since there is no display to match a centre against.
  EXPECT_EQ(settled.value, (Rect{0, 0, 1920, 1040}));
  EXPECT_EQ(harness.windowManager().channel().count("getBounds"), 0);
}

TEST_F(PimletWindowTest, ShowingGoesToTheHostAndHidingToThePlugIn) {
  // Showing goes through the overlay's showInactive rather than the window manager, while hiding
  // uses window_manager hide; the call log holds just those two.
  ASSERT_FALSE(harness.settle(setPimletWindowVisible(true)).failed());
  EXPECT_TRUE(window.visible);
  ASSERT_FALSE(harness.settle(setPimletWindowVisible(false)).failed());
  EXPECT_FALSE(window.visible);
  EXPECT_EQ(harness.calls().sequence(), (std::vector<std::string>{"pimlet/overlay showInactive",
                                                                  "pimlet/window_manager hide"}));
}

}  // namespace
}  // namespace app
