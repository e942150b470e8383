/*
 * Checks how the screen client turns the fake screen plugin's replies into displays and cursor
 * points, including fallbacks for missing work-area fields and errors for replies of the wrong
 * shape. A companion harness supplies the fake screen and settles each future the client returns,
 * and every test fetches the client through its single shared instance.
 */
#include "plugins/screen/client/screen_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/common/fake/scripted_reply.h"
#include "tests/support/companion/companion_harness.h"
#include "toolkit/foundation/errors.h"

namespace plugins::screen {
namespace {

using codec::EncodableList;
using codec::EncodableMap;
using codec::EncodableValue;
using fake::ScriptedReply;
using toolkit::Offset;
using toolkit::Rect;

struct ScreenClientTest : ::testing::Test {
  testsupport::CompanionHarness harness;
  ScreenClient& client = ScreenClient::instance();
};

TEST_F(ScreenClientTest, ReportsThePrimaryDisplayAllDisplaysAndTheCursor) {
  // A display placed with at() reports a work area 40 pixels shorter than its height, as the
  // 1040-high rectangles below show.
  FakeScreen::Display second = FakeScreen::Display::at("two", {1920, 0}, {1920, 1080});
  second.scaleFactor = 1.5;
  harness.screen().setDisplays({FakeScreen::Display::at("one", {0, 0}, {1920, 1080}), second});
  // The fractional x checks that the cursor point is passed on unrounded.
  harness.screen().cursor = {2000.5, 10};

  auto primary = harness.settle(client.getPrimaryDisplay());
  ASSERT_TRUE(primary.value) << primary.description();
  EXPECT_EQ(primary.value->id, "one");
  EXPECT_EQ(primary.value->workArea(), Rect::fromLTWH(0, 0, 1920, 1040));

  auto all = harness.settle(client.getAllDisplays());
  ASSERT_TRUE(all.value) << all.description();
  ASSERT_EQ(all.value->size(), 2u);
  EXPECT_EQ((*all.value)[1].workArea(), Rect::fromLTWH(1920, 0, 1920, 1040));
  EXPECT_EQ((*all.value)[1].scaleFactor, 1.5);

  auto cursor = harness.settle(client.getCursorScreenPoint());
  EXPECT_EQ(cursor.value, (Offset{2000.5, 10}));
}

TEST_F(ScreenClientTest, AMissingWorkAreaOriginOrSizeFallsBackToTheOriginAndTheFullSize) {
  // One display lacks a work-area origin and the other lacks a work-area size, so each fallback is
  // exercised separately.
  FakeScreen::Display noOrigin{"a", {1280, 1024}, std::nullopt, FakeScreen::Extent{1280, 984}};
  FakeScreen::Display noSize{"b", {1280, 1024}, FakeScreen::Point{1280, 0}, std::nullopt};
  harness.screen().setDisplays({noOrigin, noSize});
  auto all = harness.settle(client.getAllDisplays());
  ASSERT_TRUE(all.value) << all.description();
  EXPECT_EQ((*all.value)[0].workArea(), Rect::fromLTWH(0, 0, 1280, 984));
  EXPECT_EQ((*all.value)[1].workArea(), Rect::fromLTWH(1280, 0, 1280, 1024));
  // The full-size fallback is computed by workArea() and not stored, so the parsed field stays
  // empty.
  EXPECT_FALSE((*all.value)[1].workAreaSize.has_value());
}

TEST_F(ScreenClientTest, AnEmptyListIsNoFailure) {
  harness.screen().setDisplays({});
  auto all = harness.settle(client.getAllDisplays());
  ASSERT_TRUE(all.value) << all.description();
  EXPECT_TRUE(all.value->empty());
}

TEST_F(ScreenClientTest, DisplaysOfTheWrongShapeFailWithTheProblemNamed) {
  const EncodableMap size{{"width", 10.0}, {"height", 10.0}};
  struct Case {
    const char* name;
    EncodableValue reply;
    std::string message;
  };
  // Messages name the display's index and, for nested maps, the field path, as in "display 1
  // size".
  const std::vector<Case> cases = {
      {"no list", EncodableMap{}, "Screen.getAllDisplays: expected a list"},
      {"no size", EncodableList{EncodableMap{{"id", "x"}}},
       "Screen.getAllDisplays display 0: missing \"size\""},
      {"mistyped work-area origin",
       EncodableList{EncodableMap{{"size", size}, {"workAreaOrigin", 5.0}}},
       "Screen.getAllDisplays display 0: \"workAreaOrigin\" is not a map"},
      {"text width",
       EncodableList{EncodableMap{{"size", size}},
                     EncodableMap{{"size", EncodableMap{{"width", "10"}, {"height", 1.0}}}}},
       "Screen.getAllDisplays display 1 size: \"width\" is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reply is scripted as a success carrying a malformed value, so the failure comes from the
    // client's parsing and not from the channel.
    harness.screen().channel().fail("getAllDisplays", ScriptedReply::success(c.reply));
    auto settled = harness.settle(client.getAllDisplays());
    EXPECT_EQ(toolkit::describeError(settled.error), "FormatException: " + c.message);
  }
}

}  // namespace
}  // namespace plugins::screen
