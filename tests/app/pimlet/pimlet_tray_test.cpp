/*
 * Checks the tray controller against the harness's fake tray. init sends the icon, then the
 * tooltip, then the seven-entry context menu. Clicks come back through the tray client and become
 * the show, hide, character-select and quit callbacks. Each rebuild of the menu replaces the
 * previous one, so only ids from the last menu handed over act. The fixture's callbacks append to
 * calls, which each test compares with the order it expects.
 */
#include "app/pimlet/pimlet_tray.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "plugins/common/fake/scripted_reply.h"
#include "plugins/tray/client/tray_client.h"
#include "tests/support/companion/companion_harness.h"
#include "toolkit/services/method_call_error.h"

namespace app {
namespace {

using plugins::fake::ScriptedReply;
using plugins::tray::FakeTray;
using plugins::tray::MenuItem;
using plugins::tray::TrayClient;
using plugins::tray::TrayEvent;

// Labels while the window is visible, with both separators shown as dashes. The first label
// becomes Show Pimlet once the controller is told the window is hidden.
const std::vector<std::string> kShownMenu = {"Hide Pimlet", "---", "Fusto", "Oblin",
                                             "Rimola",      "---", "Quit"};

struct PimletTrayTest : ::testing::Test {
  testsupport::CompanionHarness harness;
  std::vector<std::string> calls;
  // The controller is made through create and held by shared_ptr. Each callback only records a
  // string, so a test can check which actions a click triggered and in what order.
  std::shared_ptr<PimletTrayController> tray = PimletTrayController::create({
      .onShow = [this] { calls.push_back("show"); },
      .onHide = [this] { calls.push_back("hide"); },
      .onSelectCharacter =
          [this](MopiCharacterType type) { calls.push_back("select " + toString(type)); },
      .onQuit = [this] { calls.push_back("quit"); },
  });

  // Clicks reach the controller as the overlay screen routes them: through the tray client,
  // which matches the id against the menu handed over last.
  toolkit::Subscription routing;

  // The listener is registered in SetUp and kept alive by routing; without it, clicks on the fake
  // tray would never reach handleMenuItemClick.
  void SetUp() override {
    routing = TrayClient::instance().addListener([this](const TrayEvent& event) {
      if (event.kind == TrayEvent::Kind::menuItemClicked) {
        tray->handleMenuItemClick(event.item);
      }
    });
  }
  void expectDone(const toolkit::Future<void>& future) {
    auto settled = harness.settle(future);
    EXPECT_TRUE(settled.completed && !settled.failed()) << settled.description();
  }
  // Fails the test if no current item has that key. runUntilIdle lets the click event pass through
  // the tray client before the caller inspects calls.
  void click(const std::string& key) {
    ASSERT_TRUE(harness.tray().clickItem(key)) << key;
    harness.runUntilIdle();
  }
};

TEST_F(PimletTrayTest, InitPutsUpTheIconTheToolTipAndTheSevenEntries) {
  expectDone(tray->init());
  ASSERT_TRUE(harness.tray().icon().has_value());
  // The icon path is built under the program folder. Both sides are compared after normalising,
  // with the fake's stored path read back from UTF-8 bytes.
  const std::filesystem::path expected = harness.programFolder() / "data" / "engine_assets" /
                                         "assets" / "icon" / "icon_oblin_sunglasses.ico";
  EXPECT_EQ(std::filesystem::path(std::u8string(harness.tray().icon()->path.begin(),
                                                harness.tray().icon()->path.end())),
            expected.lexically_normal().make_preferred());
  EXPECT_EQ(harness.tray().icon()->size, 18);
  EXPECT_EQ(harness.tray().icon()->position, "left");
  EXPECT_FALSE(harness.tray().icon()->isTemplate);
  EXPECT_EQ(harness.tray().toolTip(), "Pimlet");
  EXPECT_EQ(harness.tray().menuLabels(), kShownMenu);
  std::vector<std::string> keys;
  for (const FakeTray::Item& item : harness.tray().menu()) {
    // Separators have no key and are disabled, so each shows as an empty key followed by the
    // disabled suffix.
    keys.push_back(item.key.value_or("") + (item.enabled ? "" : " (disabled)"));
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"toggle_visibility", " (disabled)", "character_fusto",
                                            "character_oblin", "character_rimola", " (disabled)",
                                            "quit"}));
  EXPECT_EQ(harness.calls().sequence(),
            (std::vector<std::string>{"pimlet/tray setIcon", "pimlet/tray setToolTip",
                                      "pimlet/tray setContextMenu"}));
}

TEST_F(PimletTrayTest, AFailedIconOrToolTipIsLoggedAndTheMenuStillSet) {
  struct Case {
    const char* failing;
    std::vector<std::string> sent;
  };
  // When setIcon fails, setToolTip is never sent but the menu still is; when setToolTip fails, all
  // three calls go out. Both cases log the same tray-icon line, and init still completes.
  for (const Case& c :
       {Case{"setIcon", {"pimlet/tray setIcon", "pimlet/tray setContextMenu"}},
        Case{"setToolTip",
             {"pimlet/tray setIcon", "pimlet/tray setToolTip", "pimlet/tray setContextMenu"}}}) {
    SCOPED_TRACE(c.failing);
    harness.calls().clear();
    harness.engine().clearLog();
    harness.tray().channel().fail(c.failing, ScriptedReply::error("failed", "no icon"));
    expectDone(tray->init());
    EXPECT_EQ(harness.calls().sequence(), c.sent);
    EXPECT_EQ(harness.logLines(), (std::vector<std::string>{"PimletTray: failed to set tray icon: "
                                                            "PlatformException(failed): no "
                                                            "icon\n(no stack trace)"}));
    EXPECT_EQ(harness.tray().menuLabels(), kShownMenu);
  }
}

TEST_F(PimletTrayTest, AFailedMenuEndsInitWithItsError) {
  // Unlike the icon and tooltip, a failed setContextMenu is not swallowed: init's future fails
  // with the method call error.
  harness.tray().channel().fail("setContextMenu");
  auto settled = harness.settle(tray->init());
  EXPECT_TRUE(settled.failedWith<toolkit::MethodCallError>());
}

TEST_F(PimletTrayTest, TheToggleHidesAndShowsAndItsLabelFollowsTheWindow) {
  expectDone(tray->init());
  // The click only asks for a hide through the callback. visible() and the label change only after
  // setVisible reports the new state.
  click("toggle_visibility");
  EXPECT_EQ(calls, (std::vector<std::string>{"hide"}));
  EXPECT_TRUE(tray->visible()) << "the controller waits to be told";
  expectDone(tray->setVisible(false));
  EXPECT_EQ(harness.tray().menuLabels()[0], "Show Pimlet");
  click("toggle_visibility");
  EXPECT_EQ(calls, (std::vector<std::string>{"hide", "show"}));
  expectDone(tray->setVisible(true));
  EXPECT_EQ(harness.tray().menuLabels()[0], "Hide Pimlet");
}

TEST_F(PimletTrayTest, CharacterItemsAndQuitCallTheirCallbacks) {
  expectDone(tray->init());
  click("character_oblin");
  click("character_rimola");
  click("character_fusto");
  click("quit");
  EXPECT_EQ(calls, (std::vector<std::string>{"select MopiCharacterType.oblin",
                                             "select MopiCharacterType.rimola",
                                             "select MopiCharacterType.fusto", "quit"}));
}

TEST_F(PimletTrayTest, KeysThatNameNoSelectableCharacterDoNothing) {
  // Matching is exact and case-sensitive. A capitalised name, extra text after a name, a name that
  // is no character, an empty name and keys without the character_ prefix all map to nothing. A
  // separator has no key to match.
  for (const char* key : {"character_Fusto", "character_empty", "character_oblinNegative",
                          "character_", "toggle", "unknown"}) {
    tray->handleMenuItemClick(MenuItem::normal(key, "x"));
  }
  tray->handleMenuItemClick(MenuItem::separator());
  EXPECT_TRUE(calls.empty());
}

TEST_F(PimletTrayTest, AClickOnAMenuReplacedMeanwhileDoesNothing) {
  expectDone(tray->init());
  // Keeps the toggle's id from the first menu. setDebugGreetings hands over a second menu with the
  // same labels, so the old id no longer matches anything the tray client holds.
  const std::int32_t staleToggle = harness.tray().menu()[0].id;
  expectDone(tray->setDebugGreetings({"ignored"}));
  EXPECT_EQ(harness.tray().menus().size(), 2u);
  EXPECT_EQ(harness.tray().menuLabels(), kShownMenu);
  harness.tray().clickItemWithId(staleToggle);
  harness.runUntilIdle();
  EXPECT_TRUE(calls.empty());
  click("toggle_visibility");
  EXPECT_EQ(calls, (std::vector<std::string>{"hide"}));
}

TEST_F(PimletTrayTest, EveryRebuildHandsOverACompleteMenuAndTheLastOneCounts) {
  expectDone(tray->init());
  // Both rebuilds start before either settles, and each sends a full seven-entry menu: three menus
  // in all, counting init's. The labels of the last one, sent after setVisible(true), are what the
  // tray shows and what clicks are matched against.
  auto hidden = toolkit::testing::watch(tray->setVisible(false));
  auto shown = toolkit::testing::watch(tray->setVisible(true));
  harness.runUntilIdle();
  EXPECT_TRUE(hidden->completed && shown->completed);
  ASSERT_EQ(harness.tray().menus().size(), 3u);
  EXPECT_EQ(harness.tray().menus()[1].size(), 7u);
  EXPECT_EQ(harness.tray().menuLabels()[0], "Hide Pimlet");
  click("toggle_visibility");
  EXPECT_EQ(calls, (std::vector<std::string>{"hide"}));
}

}  // namespace
}  // namespace app
