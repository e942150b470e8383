/*
 * Exercises InputTransparencySwitch on a real 200 by 100 window at (50, 40) whose left half is
 * interactive. PassInputThrough adds WS_EX_TRANSPARENT and starts following; FollowCursor takes
 * screen points, which the tests make with OnScreen, and gives the window its input back and stops
 * following once the cursor enters the interactive half or leaves the client area. The tests also
 * cover the switch's destruction and a followed window that is destroyed.
 */
#include "host/input_transparency_switch.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/host/support/test_window.h"

namespace host {
namespace {

using host_testing::TestWindow;

// True when mouse input falls through the window to whatever lies beneath it.
bool InputTransparent(HWND window) {
  return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0;
}

// Converts a client point to screen coordinates, the form FollowCursor is given.
POINT OnScreen(HWND window, POINT client_point) {
  ClientToScreen(window, &client_point);
  return client_point;
}

// The left half of a window is interactive.
bool LeftHalf(HWND window, POINT point) {
  RECT client{};
  GetClientRect(window, &client);
  return point.x >= 0 && point.x < client.right / 2;
}

class InputTransparencySwitchTest : public testing::Test {
 protected:
  TestWindow window{200, 100, POINT{50, 40}};
  InputTransparencySwitch input{LeftHalf};
};

TEST_F(InputTransparencySwitchTest, PassingInputThroughMakesTheWindowTransparentToInput) {
  const LONG_PTR before = GetWindowLongPtrW(window.Handle(), GWL_EXSTYLE);
  input.PassInputThrough(window.Handle());
  EXPECT_TRUE(InputTransparent(window.Handle()));
  EXPECT_TRUE(input.Following());
  // Only WS_EX_TRANSPARENT may be added, and passing input through a second time must leave the
  // window transparent.
  EXPECT_EQ(GetWindowLongPtrW(window.Handle(), GWL_EXSTYLE), before | WS_EX_TRANSPARENT)
      << "no other style changes";
  input.PassInputThrough(window.Handle());
  EXPECT_TRUE(InputTransparent(window.Handle()));
}

TEST_F(InputTransparencySwitchTest, StaysTransparentWhileTheCursorIsOutsideTheInteractiveArea) {
  input.PassInputThrough(window.Handle());
  input.FollowCursor(OnScreen(window.Handle(), POINT{150, 50}));
  EXPECT_TRUE(InputTransparent(window.Handle()));
  EXPECT_TRUE(input.Following());
}

TEST_F(InputTransparencySwitchTest, TakesInputAgainOnceTheCursorIsInTheInteractiveArea) {
  input.PassInputThrough(window.Handle());
  input.FollowCursor(OnScreen(window.Handle(), POINT{20, 50}));
  EXPECT_FALSE(InputTransparent(window.Handle()));
  EXPECT_FALSE(input.Following());
}

TEST_F(InputTransparencySwitchTest, TakesInputAgainAndStopsFollowingOnceTheCursorLeavesTheWindow) {
  // One pixel left of the client area, exactly on its right edge, exactly on its bottom edge and
  // above it: the client rectangle is half-open, so x 200 and y 100 of a 200 by 100 area are
  // already outside.
  for (const POINT outside : {POINT{-1, 50}, POINT{200, 50}, POINT{150, 100}, POINT{150, -5}}) {
    input.PassInputThrough(window.Handle());
    input.FollowCursor(OnScreen(window.Handle(), outside));
    EXPECT_FALSE(InputTransparent(window.Handle())) << outside.x << ", " << outside.y;
    EXPECT_FALSE(input.Following());
  }
}

TEST_F(InputTransparencySwitchTest, ItsEndGivesTheWindowItsInputBack) {
  {
    InputTransparencySwitch passing(LeftHalf);
    passing.PassInputThrough(window.Handle());
    EXPECT_TRUE(InputTransparent(window.Handle()));
  }
  EXPECT_FALSE(InputTransparent(window.Handle()));
}

// The followed window is destroyed before the next cursor update, so FollowCursor must drop it and
// stop following, and the switch must then take a new window.
TEST_F(InputTransparencySwitchTest, AWindowThatIsGoneIsForgotten) {
  auto other = std::make_unique<TestWindow>(50, 50);
  input.PassInputThrough(other->Handle());
  other.reset();
  input.FollowCursor(POINT{10, 10});
  EXPECT_FALSE(input.Following());
  input.PassInputThrough(window.Handle());
  EXPECT_TRUE(input.Following());
}

}  // namespace
}  // namespace host
