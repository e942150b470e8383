/*
 * Checks the tray client against the fake tray plugin: icon options and identifiers, context menus
 * and the fresh item ids each hand-over gets, matching clicks against the latest accepted menu,
 * icon button events, and dropping bad events with a log line. The fixture collects every tray
 * event through a listener registered in SetUp, whose subscription lives as long as the fixture.
 * Futures settle through the companion harness, which also owns the fake's bounded records and
 * log.
 */
#include "plugins/tray/client/tray_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/common/fake/scripted_reply.h"
#include "tests/support/companion/companion_harness.h"
#include "toolkit/services/method_call_error.h"

namespace plugins::tray {
namespace {

using codec::EncodableMap;
using fake::ScriptedReply;

// A normal item, a separator and a disabled item, so type and enabled flag both travel.
Menu twoItems() {
  return Menu{{MenuItem::normal("first", "First"), MenuItem::separator(),
               MenuItem::normal("quit", "Quit", false)}};
}

struct TrayClientTest : ::testing::Test {
  testsupport::CompanionHarness harness;
  TrayClient& client = TrayClient::instance();
  std::vector<TrayEvent> events;
  toolkit::Subscription listening;

  void SetUp() override {
    // Holding the subscription in the fixture keeps the listener registered for the whole test.
    listening = client.addListener([this](const TrayEvent& event) { events.push_back(event); });
  }
  void expectDone(const toolkit::Future<void>& future) {
    auto settled = harness.settle(future);
    EXPECT_TRUE(settled.completed && !settled.failed()) << settled.description();
  }
};

TEST_F(TrayClientTest, TheIconCarriesItsOptionsAndAFreshIdentifierEachTime) {
  expectDone(client.setIcon("/pimlet/icon.ico"));
  // The icon is copied before the second setIcon so its identifier can be compared with the new
  // one.
  const auto first = *harness.tray().icon();
  expectDone(client.setIcon("/pimlet/icon.ico"));
  EXPECT_EQ(first.path, "/pimlet/icon.ico");
  EXPECT_FALSE(first.isTemplate);
  // Without options the icon goes out with these defaults: not a template, left position, size 18.
  EXPECT_EQ(first.position, "left");
  EXPECT_EQ(first.size, 18);
  EXPECT_EQ(first.id.size(), 16u);
  EXPECT_NE(harness.tray().icon()->id, first.id);
  expectDone(client.setToolTip("Pimlet"));
  EXPECT_EQ(harness.tray().toolTip(), "Pimlet");
  expectDone(client.removeIcon());
  EXPECT_FALSE(harness.tray().icon().has_value());
}

TEST_F(TrayClientTest, EveryHandOverNumbersTheItemsAfresh) {
  expectDone(client.setContextMenu(twoItems()));
  expectDone(client.setContextMenu(twoItems()));
  const auto& menus = harness.tray().menus();
  ASSERT_EQ(menus.size(), 2u);
  // menuLabels reflects the last menu, showing the separator as "---".
  EXPECT_EQ(harness.tray().menuLabels(), (std::vector<std::string>{"First", "---", "Quit"}));
  EXPECT_EQ(menus[1][1].type, "separator");
  EXPECT_FALSE(menus[1][2].enabled);
  for (const auto& item : menus[0]) {
    for (const auto& later : menus[1]) {
      EXPECT_NE(item.id, later.id);
    }
  }
  // The client keeps the ids of the menu handed over last.
  EXPECT_EQ(client.currentMenu().items[0].id, menus[1][0].id);
}

TEST_F(TrayClientTest, AClickIsMatchedAgainstTheMenuHandedOverLast) {
  expectDone(client.setContextMenu(twoItems()));
  // An id from the first menu, which the second hand-over replaces.
  const std::int32_t stale = harness.tray().menu()[0].id;
  expectDone(client.setContextMenu(twoItems()));
  harness.tray().clickItemWithId(stale);
  harness.runUntilIdle();
  EXPECT_TRUE(events.empty()) << "a click on a replaced menu does nothing";
  ASSERT_TRUE(harness.tray().clickItem("quit"));
  harness.runUntilIdle();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, TrayEvent::Kind::menuItemClicked);
  EXPECT_EQ(events[0].item.key, "quit");
  EXPECT_EQ(events[0].item.label, "Quit");
}

TEST_F(TrayClientTest, AMenuThePlugInRefusedIsNotTheOneClicksAreMatchedAgainst) {
  expectDone(client.setContextMenu(twoItems()));
  // Copied so the comparison below uses the menu as it was before the refused hand-over.
  const Menu taken = client.currentMenu();
  // With no reply given, the plugin refuses the call, which reaches the client as a
  // MethodCallError.
  harness.tray().channel().fail("setContextMenu");
  auto refused = harness.settle(client.setContextMenu(twoItems()));
  EXPECT_TRUE(refused.failedWith<toolkit::MethodCallError>());
  EXPECT_EQ(client.currentMenu(), taken);
}

TEST_F(TrayClientTest, IconPressesAndReleasesNameTheirButton) {
  harness.tray().pressIcon(FakeTray::Button::left);
  harness.tray().releaseIcon(FakeTray::Button::left);
  harness.tray().pressIcon(FakeTray::Button::right);
  harness.runUntilIdle();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, TrayEvent::Kind::iconPressed);
  EXPECT_EQ(events[1].kind, TrayEvent::Kind::iconReleased);
  EXPECT_EQ(events[2].button, TrayEvent::Button::right);
}

TEST_F(TrayClientTest, APopUpAsksToBringTheAppToTheFrontWhenTold) {
  expectDone(client.popUpContextMenu(true));
  expectDone(client.popUpContextMenu());
  EXPECT_EQ(harness.tray().popUps(), (std::vector<bool>{true, false}));
}

TEST_F(TrayClientTest, BoundedRecordsKeepTheLatestMenusAndPopUpsAndTheMenuStillServes) {
  // With each record capped at one, only the last menu, the last pop-up and the last call remain,
  // yet the total still counts all four calls.
  harness.limitRecords(1);
  expectDone(client.setContextMenu(twoItems()));
  const std::int32_t stale = harness.tray().menu()[0].id;
  expectDone(client.setContextMenu(twoItems()));
  expectDone(client.popUpContextMenu(true));
  expectDone(client.popUpContextMenu());
  ASSERT_EQ(harness.tray().menus().size(), 1u);
  // The one kept menu is the second, since its ids differ from the first's.
  EXPECT_NE(harness.tray().menus()[0][0].id, stale);
  EXPECT_EQ(harness.tray().popUps(), (std::vector<bool>{false}));
  EXPECT_EQ(harness.calls().sequence(), (std::vector<std::string>{"pimlet/tray popUpContextMenu"}));
  EXPECT_EQ(harness.calls().total(), 4u);
  // A click still works because the client matches it against its own current menu, not the fake's
  // bounded record.
  ASSERT_TRUE(harness.tray().clickItem("quit"));
  harness.runUntilIdle();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].item.key, "quit");
}

TEST_F(TrayClientTest, BadEventsAreDroppedWithOneLogLine) {
  auto& channel = harness.tray().channel();
  // The first three are known events with bad arguments: an unknown button name, no map at all,
  // and an id given as text.
  channel.sendEvent("iconPressed", EncodableMap{{"button", "middle"}});
  channel.sendEvent("iconReleased");
  channel.sendEvent("menuItemClicked", EncodableMap{{"id", "3"}});
  channel.sendEvent("iconDoubleClicked");
  harness.runUntilIdle();
  EXPECT_TRUE(events.empty());
  ASSERT_EQ(channel.eventReplies().size(), 4u);
  for (int i = 0; i < 3; ++i) {
    // Only the three malformed known events are checked for bad_args; the unknown fourth event's
    // answer is not checked here.
    EXPECT_EQ(channel.eventReplies()[i].value->errorCode, "bad_args");
  }
  // One line per dropped event, with the parse error for known events and the name for unknown
  // ones.
  EXPECT_EQ(harness.logLines(),
            (std::vector<std::string>{
                "TrayClient: dropped an event: Tray.iconPressed: unknown button \"middle\"",
                "TrayClient: dropped an event: Tray.iconReleased: expected a map",
                "TrayClient: dropped an event: Tray.menuItemClicked: \"id\" is not a 32-bit "
                "integer",
                "TrayClient: dropped an unknown event \"iconDoubleClicked\""}));
}

}  // namespace
}  // namespace plugins::tray
