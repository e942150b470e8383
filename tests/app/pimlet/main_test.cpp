/*
 * Tests how the companion starts through main. A stored character and window position are applied
 * before the root view runs, and a window already set up is left alone. A failed preferences load
 * or window set-up is logged once and the greeting still plays. A damaged font asset is refused
 * once. The exported entry point starts a single app and lets go of the engine when stopped. Most
 * tests drive a testsupport::RunningCompanion, whose harness holds the headless engine and the
 * plug-in fakes; the last test builds that engine and its fakes by hand.
 */
#include "app/pimlet/main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/pimlet/pimlet_app_view.h"
#include "app/views/dialogue/dialogue_line.h"
#include "app/views/dialogue/dialogue_sequence_controller.h"
#include "plugins/screen/fake/fake_screen.h"
#include "plugins/tray/fake/fake_tray.h"
#include "plugins/window_manager/fake/fake_window_manager.h"
#include "plugins/window_manager/window_manager_protocol.h"
#include "tests/support/companion/fake_overlay_host.h"
#include "tests/support/companion/running_companion.h"
#include "tests/support/temporary_folder.h"
#include "toolkit/assets/asset_source.h"
#include "toolkit/painting/surface_comparison.h"
#include "toolkit/services/preferences_store.h"

namespace app {
namespace {

using toolkit::seconds;

TEST(Main, AStoredPositionPlacesTheWindowBeforeTheRootViewStarts) {
  testsupport::RunningCompanion companion;
  auto& harness = companion.harness();
  // settle runs each asynchronous call to completion, so all three preferences are written before
  // start and main finds them at launch.
  auto store = harness.settle(toolkit::PreferencesStore::getInstance()).value.value();
  harness.settle(store->setString("companion_character_type", "rimola"));
  harness.settle(store->setDouble("companion_window_x", 123.5));
  harness.settle(store->setDouble("companion_window_y", 456.0));

  companion.start();
  EXPECT_EQ(companion.windowPosition(), (toolkit::Offset{123.5, 456.0}));
  // A stored position takes the place of centring, so no center request is sent.
  EXPECT_EQ(harness.windowManager().channel().count(plugins::window_manager::protocol::kCenter), 0);
  EXPECT_EQ(companion.app().state().characterType(), MopiCharacterType::rimola);
  EXPECT_EQ(companion.app().state().windowX(), 123.5);
}

TEST(Main, AWindowAlreadySetUpIsLeftAloneAndTheCompanionStillGreets) {
  testsupport::RunningCompanion companion;
  auto& harness = companion.harness();
  // Bounds given before start stand for a window already placed.
  harness.windowManager().window().bounds = {40, 50, 300, 300};
  companion.start();
  // showInactive is never called, so the window stays hidden until the host's first frame. The
  // overlay channel gets only the click-through and interactive-rect calls.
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
  // An empty application data folder breaks the preferences store; a failing kSetAsFrameless
  // breaks window set-up. In both cases the companion falls back to Fusto, greets and presents
  // frames.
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
    // Exactly one log line with the prefix: the failure is neither silent nor reported twice.
    EXPECT_EQ(harness.countLogLinesStartingWith(c.logPrefix), 1) << c.name;
    EXPECT_EQ(companion.app().state().characterType(), MopiCharacterType::fusto) << c.name;
    EXPECT_TRUE(companion.screen().dialogueActive()) << c.name;
    EXPECT_GT(harness.engine().framesPresented(), 0) << c.name;
  }
}

// The companion with a line typed out in its bubble, its bubble's font asset replaced by `font`.
struct TypedLine {
  // The last frame presented once the line is fully typed, copied into a surface of its own.
  toolkit::Surface frame;
  // Log lines that start with kFontLoadFailurePrefix.
  int fontFailures = 0;
  // Of those, the lines that carry the invalid-font-data message.
  int refusalLines = 0;
  // Uncaught error messages collected by the harness during the run.
  std::vector<std::string> uncaught;
};

// A nullopt font keeps the shipped asset; any bytes replace kBubbleFontAsset before start, so the
// bubble can only see the replacement.
TypedLine typeALine(const std::optional<toolkit::Bytes>& font) {
  testsupport::RunningCompanion companion;
  testsupport::CompanionHarness& harness = companion.harness();
  if (font) {
    harness.engine().addAsset(kBubbleFontAsset, *font);
  }
  companion.start();
  DialogueSequenceController& dialogue = *companion.screen().dialogue();
  // The intro is ended first so that the test's own line is the only one in the bubble.
  dialogue.end();
  dialogue.play({std::make_shared<const DialogueLine>("Hello there, shall we go for a walk?")});
  harness.pumpFrames(1);
  EXPECT_NE(companion.bubble(), nullptr);
  EXPECT_TRUE(
      companion.runUntil([&] { return companion.bubble()->typewriterComplete(); }, seconds(2)));
  harness.pumpFrames(1);
  // The frame is copied because the companion, its harness and the engine that owns the frame are
  // destroyed when the function returns.
  return {toolkit::Surface::fromImage(*harness.engine().lastFrame()->toImage()),
          harness.countLogLinesStartingWith(kFontLoadFailurePrefix),
          harness.countLogLinesStartingWith(std::string(kFontLoadFailurePrefix) +
                                            "FormatException: Invalid font data"),
          harness.uncaughtErrorMessages()};
}

// A damaged install: the shipped font with a 512-byte block overwritten, in its kerning, where
// the reader once followed offsets out of the file.
TEST(Main, ADamagedFontIsRefusedOnceAndTheBubbleShowsWithoutItsText) {
  std::optional<toolkit::Bytes> damaged = toolkit::readFileBytes(PIMLET_TEST_FONT_PATH);
  ASSERT_TRUE(damaged.has_value());
  // The rest of the file is left as the shipped font; only this block becomes 0xFF bytes.
  std::fill(damaged->begin() + 21504, damaged->begin() + 21504 + 512, 0xFF);
  const TypedLine withDamagedFont = typeALine(damaged);
  EXPECT_EQ(withDamagedFont.fontFailures, 1);
  EXPECT_EQ(withDamagedFont.refusalLines, 1);
  EXPECT_TRUE(withDamagedFont.uncaught.empty());

  // The same picture as with a font asset that was never a font, and unlike the shipped font's.
  const TypedLine withNoFont = typeALine(toolkit::Bytes{1, 2, 3});
  EXPECT_EQ(withNoFont.refusalLines, 1);
  // Tolerance 0: the damaged font must give the very same pixels as bytes that were never a font,
  // so both take the same fallback.
  EXPECT_TRUE(toolkit::compareSurfaces(withDamagedFont.frame, withNoFont.frame, 0).matches());
  const TypedLine withShippedFont = typeALine(std::nullopt);
  EXPECT_EQ(withShippedFont.fontFailures, 0);
  // The picture must also differ from the one drawn with the good shipped font.
  EXPECT_FALSE(toolkit::compareSurfaces(withDamagedFont.frame, withShippedFont.frame, 0).matches());
}

// The entry point on an engine of its own, as the real engine starts the library.
TEST(Main, TheEntryPointStartsTheCompanionOnceAndLetsGoOfTheEngine) {
  testsupport::TemporaryFolder folder;
  engine::HeadlessEngine engine;
  // The fakes share one call log and answer on the engine's messenger; the overlay host also gets
  // the window manager fake.
  auto calls = std::make_shared<plugins::fake::CallLog>();
  plugins::window_manager::FakeWindowManager windowManager(engine.messenger(), calls);
  plugins::screen::FakeScreen screen(engine.messenger(), calls);
  plugins::tray::FakeTray tray(engine.messenger(), calls);
  testsupport::FakeOverlayHost overlay(engine.messenger(), calls, windowManager);
  engine.setAssetFolder(PIMLET_ASSET_DIR);
  engine.setProgramFolder(folder.path());
  engine.setApplicationDataFolder(folder.path());
  // A 300 by 300 window at a scale of 1.
  engine.setWindowMetrics(300, 300, 1.0);

  // Matches the engine's entry signature; the argument count and argument vector are ignored and
  // only the API pointer is passed on.
  const auto entry = [](const PimletEngineApi* api, int32_t, const char* const*) {
    return startPimletApp(api);
  };
  EXPECT_EQ(engine.startApp(entry, {"ignored"}), PIMLET_RESULT_OK);
  // A second start while an app is running fails.
  EXPECT_EQ(engine.startApp(entry), PIMLET_RESULT_FAILED) << "one app at a time";
  engine.advance(seconds(1));
  EXPECT_GT(engine.framesPresented(), 0);
  EXPECT_TRUE(windowManager.window().visible);
  EXPECT_TRUE(overlay.clickThrough());

  // After the stop, the engine reports that no app holds it any more.
  stopPimletApp();
  EXPECT_TRUE(engine.isAppGone());
}

}  // namespace
}  // namespace app
