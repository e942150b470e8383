#include "app/pimlet/main.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/pimlet/pimlet_app_view.h"
#include "plugins/screen/fake/fake_screen.h"
#include "plugins/tray/fake/fake_tray.h"
#include "plugins/window_manager/fake/fake_window_manager.h"
#include "plugins/window_manager/window_manager_protocol.h"
#include "tests/support/companion/fake_overlay_host.h"
#include "tests/support/companion/running_companion.h"
#include "tests/support/temporary_folder.h"
#include "toolkit/services/preferences_store.h"

namespace app {
namespace {

using toolkit::seconds;

TEST(Main, AStoredPositionPlacesTheWindowBeforeTheRootViewStarts) {
  testsupport::RunningCompanion companion;
  auto& harness = companion.harness();
  auto store = harness.settle(toolkit::PreferencesStore::getInstance()).value.value();
  harness.settle(store->setString("companion_character_type", "rimola"));
  harness.settle(store->setDouble("companion_window_x", 123.5));
  harness.settle(store->setDouble("companion_window_y", 456.0));

  companion.start();
  EXPECT_EQ(companion.windowPosition(), (toolkit::Offset{123.5, 456.0}));
  EXPECT_EQ(harness.windowManager().channel().count(plugins::window_manager::protocol::kCenter), 0);
  EXPECT_EQ(companion.app().state().characterType(), MopiCharacterType::rimola);
  EXPECT_EQ(companion.app().state().windowX(), 123.5);
}

TEST(Main, AWindowAlreadySetUpIsLeftAloneAndTheCompanionStillGreets) {
  testsupport::RunningCompanion companion;
  auto& harness = companion.harness();
  harness.windowManager().window().bounds = {40, 50, 300, 300};
  companion.start();
  EXPECT_EQ(harness.overlay().showsInactive(), 0);
  EXPECT_FALSE(harness.windowManager().window().visible) << "the host's first frame shows it";
  EXPECT_TRUE(companion.screen().dialogueActive());
  EXPECT_EQ(harness.overlay().channel().methods(),
            (std::vector<std::string>{"enableClickThrough", "setInteractiveRect"}));
}

TEST(Main, AFailedLoadOrSetUpIsLoggedAndTheCompanionStillAppears) {
  struct Case {
    std::string name;
    std::function<void(testsupport::CompanionHarness&)> breakIt;
    std::string logPrefix;
  };
  const std::vector<Case> cases = {
      {"store", [](auto& harness) { harness.engine().setApplicationDataFolder(""); },
       kStateLoadFailurePrefix},
      {"window",
       [](auto& harness) {
         harness.windowManager().channel().fail(plugins::window_manager::protocol::kSetAsFrameless);
       },
       kWindowSetUpFailurePrefix},
  };
  for (const Case& c : cases) {
    testsupport::RunningCompanion companion;
    auto& harness = companion.harness();
    c.breakIt(harness);
    companion.start();
    EXPECT_EQ(harness.countLogLinesStartingWith(c.logPrefix), 1) << c.name;
    EXPECT_EQ(companion.app().state().characterType(), MopiCharacterType::fusto) << c.name;
    EXPECT_TRUE(companion.screen().dialogueActive()) << c.name;
    EXPECT_GT(harness.engine().framesPresented(), 0) << c.name;
  }
}

// The entry point on an engine of its own, as the real engine starts the library.
TEST(Main, TheEntryPointStartsTheCompanionOnceAndLetsGoOfTheEngine) {
  testsupport::TemporaryFolder folder;
  engine::HeadlessEngine engine;
  auto calls = std::make_shared<plugins::fake::CallLog>();
  plugins::window_manager::FakeWindowManager windowManager(engine.messenger(), calls);
  plugins::screen::FakeScreen screen(engine.messenger(), calls);
  plugins::tray::FakeTray tray(engine.messenger(), calls);
  testsupport::FakeOverlayHost overlay(engine.messenger(), calls, windowManager);
  engine.setAssetFolder(PIMLET_ASSET_DIR);
  engine.setProgramFolder(folder.path());
  engine.setApplicationDataFolder(folder.path());
  engine.setWindowMetrics(300, 300, 1.0);

  const auto entry = [](const PimletEngineApi* api, int32_t, const char* const*) {
    return startPimletApp(api);
  };
  EXPECT_EQ(engine.startApp(entry, {"ignored"}), PIMLET_RESULT_OK);
  EXPECT_EQ(engine.startApp(entry), PIMLET_RESULT_FAILED) << "one app at a time";
  engine.advance(seconds(1));
  EXPECT_GT(engine.framesPresented(), 0);
  EXPECT_TRUE(windowManager.window().visible);
  EXPECT_TRUE(overlay.clickThrough());

  stopPimletApp();
  EXPECT_TRUE(engine.isAppGone());
}

}  // namespace
}  // namespace app
