// The whole companion as `main` starts it on the headless engine with the plug-ins' test doubles:
// what the user does (taps, drags, the tray, the window's close button) and what leaves the app
// (plug-in requests, the overlay channel, the preferences file), all in virtual time.
#include "app/pimlet/overlay_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "app/pimlet/dialogue_pools.h"
#include "app/pimlet/overlay_screen_state.h"
#include "app/pimlet/pimlet_tray.h"
#include "app/pimlet/pimlet_walk_controller.h"
#include "app/views/characters/fusto_widget.h"
#include "app/views/characters/mopi_character_view_state.h"
#include "app/views/characters/mopi_widget_state.h"
#include "app/views/dialogue/dialogue_sequence_controller.h"
#include "plugins/tray/tray_protocol.h"
#include "plugins/window_manager/window_manager_protocol.h"
#include "tests/support/companion/running_companion.h"
#include "tests/support/file_text.h"
#include "toolkit/services/preferences_store.h"

namespace app {
namespace {

using testsupport::FakeOverlayHost;
using toolkit::milliseconds;
using toolkit::seconds;

// Preference keys for the window's left and top edge, the same keys main_test writes before start.
constexpr char kWindowX[] = "companion_window_x";
constexpr char kWindowY[] = "companion_window_y";

// Each test gets a fresh companion, started in SetUp.
struct OverlayScreenTest : ::testing::Test {
  testsupport::RunningCompanion companion;
  // A reference into companion, declared after it so that it binds to a member already
  // constructed.
  testsupport::CompanionHarness& harness = companion.harness();

  void SetUp() override { companion.start(); }
  void TearDown() override {
    // Any uncaught error fails the test; tests that expect one build their own RunningCompanion
    // outside this fixture.
    EXPECT_EQ(harness.uncaughtErrorMessages(), std::vector<std::string>{});
  }

  bool dialogueActive() { return companion.screen().dialogueActive(); }
  PimletWalkController& walk() { return *companion.screen().walkController(); }
  // A tap shows the line being typed whole, a second one ends it.
  void endTheLineByTapping() {
    ASSERT_TRUE(dialogueActive());
    // 100 ms in, the line has begun typing but is not finished, which the asserts confirm before
    // the two taps.
    companion.run(milliseconds(100));
    ASSERT_NE(companion.bubble(), nullptr);
    ASSERT_FALSE(companion.bubble()->typewriterComplete());
    companion.tapCharacter();
    companion.tapCharacter();
    ASSERT_FALSE(dialogueActive());
  }
  // Right after a line ended: a tap `tooSoon` after the end does nothing, one `inTime` after it
  // plays the happy reaction and starts a greeting.
  void expectTheTapPause(toolkit::Duration tooSoon, toolkit::Duration inTime) {
    // An ignored tap must leave flowRevision where it was.
    const int revision = companion.layer().flowRevision();
    harness.advance(tooSoon);
    companion.tapCharacter();
    EXPECT_FALSE(dialogueActive());
    EXPECT_EQ(companion.layer().flowRevision(), revision);

    // Advances the rest of the way, so the second tap lands exactly inTime after the line ended.
    harness.advance(inTime - tooSoon);
    companion.tapCharacter();
    EXPECT_TRUE(dialogueActive());
    // A tap after the pause switches the flow to happyIdleZimby and raises the revision by one.
    EXPECT_EQ(companion.layer().flowType(), MopiFlowType::happyIdleZimby);
    EXPECT_EQ(companion.layer().flowRevision(), revision + 1);
  }
  void waitForTheIntroToEnd() {
    // Allows up to 30 seconds of virtual time for the intro to end by itself.
    ASSERT_TRUE(companion.runUntil([&] { return !dialogueActive(); }, seconds(30)));
  }
  // What the character's idle flow does when it draws a walk.
  void requestWalkAsTheFlowDoes() {
    // Looks for the Fusto view, the character that an empty store starts with.
    auto* view = companion.finder().findState<MopiCharacterViewState<FustoWidget>>();
    ASSERT_NE(view, nullptr);
    // Calls the walk callback directly instead of waiting for the idle flow to draw a walk at
    // random.
    view->widget().options().onWalkRequested();
    harness.runUntilIdle();
  }
  void startWalk() {
    waitForTheIntroToEnd();
    // A walk is requested only if the flow has not started one already.
    if (!walk().isWalking()) {
      requestWalkAsTheFlowDoes();
    }
    ASSERT_TRUE(walk().isWalking());
  }
  // Runs one step period and gives the window's left edge after it.
  double stepOnce() {
    // One kStepPeriod of virtual time moves the window by one step.
    companion.run(PimletWalkController::kStepPeriod);
    return companion.windowPosition().dx;
  }
  void expectPositionSaved() {
    const toolkit::Offset position = companion.windowPosition();
    // storedReal reads back from the preferences, so a match with the live position shows the
    // final position was written.
    EXPECT_EQ(companion.storedReal(kWindowX), position.dx);
    EXPECT_EQ(companion.storedReal(kWindowY), position.dy);
  }
  std::vector<std::string> overlayMethods() { return harness.overlay().channel().methods(); }
};

TEST_F(OverlayScreenTest, AnEmptyStoreStartsFustoCentredGreetingThenClickThrough) {
  EXPECT_EQ(companion.app().state().characterType(), MopiCharacterType::fusto);
  // With no stored position the window is centred, which in this harness puts its top-left corner
  // at (810, 370).
  EXPECT_EQ(companion.windowPosition(), (toolkit::Offset{810, 370}));
  EXPECT_TRUE(harness.windowManager().window().visible);
  ASSERT_TRUE(dialogueActive()) << "the intro follows the first frame";
  // The order of overlay calls: show without activating, then turn click-through on, then send the
  // interactive rect.
  EXPECT_EQ(overlayMethods(),
            (std::vector<std::string>{"showInactive", "enableClickThrough", "setInteractiveRect"}));
  EXPECT_EQ(harness.overlay().interactiveRect(),
            (FakeOverlayHost::Rect{101.0, 153.0, 98.0, 147.0}));
  EXPECT_TRUE(harness.overlay().clickThrough());

  const DialoguePools pools = dialoguePoolsFor(MopiCharacterType::fusto);
  // The line shown must be the first line of one of Fusto's greeting sequences.
  const std::string line = companion.screen().dialogue()->currentLine()->forDisplay(std::nullopt);
  EXPECT_TRUE(std::any_of(pools.greetings->begin(), pools.greetings->end(),
                          [&](const DialogueSequence& s) { return s[0]->text == line; }));
  ASSERT_TRUE(companion.runUntil(
      [&] { return companion.bubble() != nullptr && companion.bubble()->typewriterComplete(); },
      seconds(10)));
  // Fully typed, the line stays up until it is tapped.
  EXPECT_TRUE(dialogueActive());
}

TEST_F(OverlayScreenTest, TapsShowTheLineWholeEndItAndWaitAHundredMilliseconds) {
  companion.run(milliseconds(100));
  ASSERT_NE(companion.bubble(), nullptr);
  ASSERT_FALSE(companion.bubble()->typewriterComplete());

  // The first tap finishes the typing at once; the second ends the dialogue.
  companion.tapCharacter();
  ASSERT_NE(companion.bubble(), nullptr);
  EXPECT_TRUE(companion.bubble()->typewriterComplete());
  companion.tapCharacter();
  EXPECT_FALSE(dialogueActive());

  // A tap 80 ms after the end is ignored; one 100 ms after it starts the happy reaction.
  expectTheTapPause(milliseconds(80), milliseconds(100));
  // One frame is enough for the new greeting's bubble to appear.
  harness.pumpFrames(1);
  EXPECT_NE(companion.bubble(), nullptr);
}

// How the wall clock jumps between the end of a line and the next taps: by its UTC time and by
// its zone offset.
struct WallClockJump {
  // Used by PrintTo and by the instance name generator.
  const char* name;
  // How far the UTC time moves, added to the noon base.
  std::chrono::milliseconds utc;
  // How much the zone offset changes, added to the base offset of one hour.
  std::chrono::milliseconds offset;
};

// Prints only the name, so a failure message shows which jump ran.
void PrintTo(const WallClockJump& jump, std::ostream* out) {
  *out << jump.name;
}

struct OverlayScreenWallClockTest : OverlayScreenTest,
                                    ::testing::WithParamInterface<WallClockJump> {};

// The pause after a line is timed on the monotonic clock: a zone offset that falls back, or a
// wall clock set back or forward, between the end of a line and the next tap changes nothing.
TEST_P(OverlayScreenWallClockTest, ThePauseAfterALineHoldsWhenTheWallClockJumps) {
  constexpr std::int64_t kNoonUtc = 1'767'268'800'000;  // 2026-01-01T12:00:00Z
  constexpr std::chrono::hours kOffset(1);
  // The wall clock is set before the line ends, so the end of the line happens at this base time.
  harness.engine().setWallClock(kNoonUtc, kOffset);
  endTheLineByTapping();
  // The jump comes between the end of the line and the first tap of the pause check.
  harness.engine().setWallClock(kNoonUtc + GetParam().utc.count(), kOffset + GetParam().offset);
  // A forward jump must not let the 80 ms tap through, and a backward one must not block the tap
  // at 200 ms; only a pause measured on the monotonic clock gives both.
  expectTheTapPause(milliseconds(80), milliseconds(200));
}

INSTANTIATE_TEST_SUITE_P(
    Jumps, OverlayScreenWallClockTest,
    ::testing::Values(
        WallClockJump{"ZoneOffsetFallsBackAnHour", std::chrono::hours(0), std::chrono::hours(-1)},
        WallClockJump{"WallClockSetBackAnHour", std::chrono::hours(-1), std::chrono::hours(0)},
        WallClockJump{"WallClockSetForwardAnHour", std::chrono::hours(1), std::chrono::hours(0)}),
    [](const ::testing::TestParamInfo<WallClockJump>& info) { return info.param.name; });

TEST_F(OverlayScreenTest, AWalkMovesTheWindowInStepsAndSavesWhereItEnds) {
  startWalk();
  EXPECT_EQ(companion.layer().flowType(), MopiFlowType::walking);
  const double startY = companion.windowPosition().dy;
  double x = companion.windowPosition().dx;
  int steps = 0;
  while (walk().isWalking()) {
    const double next = stepOnce();
    if (walk().isWalking()) {
      // Every step except the one that ends the walk moves the window 2.8 to the right.
      ASSERT_NEAR(next - x, 2.8, 1e-9) << "step " << steps;
    }
    x = next;
    ++steps;
    // Stops a walk that never ends after 400 steps.
    ASSERT_LT(steps, 400);
  }
  // Runs the work left queued after the walk ends, including the position save.
  harness.runUntilIdle();
  // A walk moves the window only sideways.
  EXPECT_EQ(companion.windowPosition().dy, startY);
  EXPECT_EQ(companion.layer().flowType(), MopiFlowType::defaultIdleZimby);
  expectPositionSaved();
  EXPECT_EQ(companion.app().state().windowX(), companion.windowPosition().dx);
}

TEST_F(OverlayScreenTest, ATapDuringAWalkEndsItAtTheNextStep) {
  startWalk();
  for (int step = 0; step < 3; ++step) {
    stepOnce();  // past the pause after the intro
  }
  // A tap during the walk starts a line; the walk itself stops at its next step.
  companion.tapCharacter();
  EXPECT_TRUE(dialogueActive());
  const double tappedAt = companion.windowPosition().dx;

  EXPECT_EQ(stepOnce(), tappedAt) << "the next step ends the walk instead of moving";
  EXPECT_FALSE(walk().isWalking());
  harness.runUntilIdle();
  EXPECT_EQ(companion.layer().flowType(), MopiFlowType::defaultIdleZimby);
  expectPositionSaved();
}

TEST_F(OverlayScreenTest, APressHoldsAWalkADragMovesTheWindowAndTheReleaseGoesOn) {
  startWalk();
  stepOnce();
  // The press suspends the walk, so the next step leaves the window where it is.
  harness.pointerDown(testsupport::RunningCompanion::kCharacterTapPoint);
  EXPECT_TRUE(walk().isSuspended());
  const double heldAt = companion.windowPosition().dx;
  EXPECT_EQ(stepOnce(), heldAt);

  // A pointer move of 30 to the left while pressed hands the move over to the window manager.
  harness.pointerMove(testsupport::RunningCompanion::kCharacterTapPoint + toolkit::Offset{-30, 0});
  EXPECT_EQ(harness.windowManager().window().movesStarted, 1);
  // The user drags the window to x = heldAt − 60 and y = 200, and that position is saved at once.
  harness.windowManager().moveByUser(heldAt - 60, 200);
  harness.runUntilIdle();
  expectPositionSaved();
  EXPECT_EQ(companion.storedReal(kWindowX), heldAt - 60);

  // The release resumes the walk, which steps on from the dragged position.
  harness.pointerUp(testsupport::RunningCompanion::kCharacterTapPoint + toolkit::Offset{-30, 0});
  EXPECT_FALSE(walk().isSuspended());
  EXPECT_TRUE(walk().isWalking());
  EXPECT_NEAR(stepOnce(), heldAt - 60 + 2.8, 1e-9) << "on from where the window was dragged";
  // Runs the walk out, for up to 20 seconds, so the save at its end is checked too.
  ASSERT_TRUE(companion.runUntil([&] { return !walk().isWalking(); }, seconds(20)));
  harness.runUntilIdle();
  expectPositionSaved();
}

TEST_F(OverlayScreenTest, AMoveReportDuringAnUnheldWalkSavesNothing) {
  startWalk();
  stepOnce();
  // An optional that may be empty or may hold a position saved earlier; either way it must not
  // change.
  const std::optional<double> before = companion.storedReal(kWindowX);
  // A move report with no press held during a walk must leave the stored position as it was.
  harness.windowManager().reportMove();
  harness.runUntilIdle();
  EXPECT_EQ(companion.storedReal(kWindowX), before);
}

TEST_F(OverlayScreenTest, TheTrayHidesShowsAndTheCloseButtonHides) {
  // Hiding also saves the position, and the menu's first label turns to Show.
  harness.tray().clickItem("toggle_visibility");
  harness.runUntilIdle();
  EXPECT_FALSE(harness.windowManager().window().visible);
  EXPECT_EQ(harness.tray().menuLabels().front(), "Show Pimlet");
  expectPositionSaved();

  // Showing again goes through the overlay's showInactive, which counts one more call.
  const int showsBefore = harness.overlay().showsInactive();
  harness.tray().clickItem("toggle_visibility");
  harness.runUntilIdle();
  EXPECT_EQ(harness.overlay().showsInactive(), showsBefore + 1);
  EXPECT_TRUE(harness.windowManager().window().visible);
  EXPECT_EQ(harness.tray().menuLabels().front(), "Hide Pimlet");

  // The close button hides the window rather than quitting, and it saves the position the user
  // moved it to.
  harness.windowManager().moveByUser(500, 400);
  harness.windowManager().requestClose();
  harness.runUntilIdle();
  EXPECT_FALSE(harness.windowManager().window().visible);
  EXPECT_EQ(harness.tray().menuLabels().front(), "Show Pimlet");
  EXPECT_EQ(companion.storedReal(kWindowX), 500);
  EXPECT_EQ(companion.storedReal(kWindowY), 400);
}

TEST_F(OverlayScreenTest, APressOnTheTrayIconPopsTheMenuUp) {
  // A right click followed by a left press gives two pop-ups, both recorded as true.
  harness.tray().pressIcon(plugins::tray::FakeTray::Button::right);
  harness.tray().releaseIcon(plugins::tray::FakeTray::Button::right);
  harness.tray().pressIcon(plugins::tray::FakeTray::Button::left);
  harness.runUntilIdle();
  EXPECT_EQ(harness.tray().popUps(), (std::vector<bool>{true, true}));
}

TEST_F(OverlayScreenTest, AnotherCharacterEndsTheLineSavesVariantZeroAndGreetsAfterTheNextFrame) {
  harness.windowManager().moveByUser(640, 320);
  harness.pumpFrames(1);  // the screen's description holds what the root view was told
  ASSERT_EQ(companion.app().state().windowX(), 640);
  ASSERT_TRUE(dialogueActive());
  // A change of character rebuilds the tray menu, so the menu count shows whether a change
  // happened.
  const int menusBefore = static_cast<int>(harness.tray().menus().size());

  harness.tray().clickItem("character_fusto");
  harness.runUntilIdle();
  EXPECT_TRUE(dialogueActive()) << "the character shown already changes nothing";
  EXPECT_EQ(static_cast<int>(harness.tray().menus().size()), menusBefore);

  // The window moves without a report, so the state still holds 640; the save on the switch must
  // use the state.
  harness.windowManager().window().bounds.x = 700;  // moved without a report
  harness.tray().clickItem("character_oblin");
  // The dialogue ends now, but the new greeting waits for the next frame, which pumpFrames gives
  // further down.
  harness.engine().runUntilIdle();
  EXPECT_FALSE(dialogueActive());
  EXPECT_EQ(companion.app().state().characterType(), MopiCharacterType::oblin);
  EXPECT_EQ(companion.storedText("companion_character_type"), "oblin");
  // The variant index is reset to 0 for the new character.
  EXPECT_EQ(companion.storedInteger("companion_variant_index"), 0);
  EXPECT_EQ(companion.storedReal(kWindowX), 640) << "the position the state held";
  EXPECT_EQ(static_cast<int>(harness.tray().menus().size()), menusBefore + 1);

  harness.pumpFrames(1);
  ASSERT_TRUE(dialogueActive());
  const DialoguePools pools = dialoguePoolsFor(MopiCharacterType::oblin);
  const std::string line = companion.screen().dialogue()->currentLine()->text;
  EXPECT_TRUE(std::any_of(pools.greetings->begin(), pools.greetings->end(),
                          [&](const DialogueSequence& s) { return s[0]->text == line; }));
  EXPECT_EQ(companion.layer().flowType(), MopiFlowType::defaultIdleZimby);
  // The new character's flow starts again at revision 0.
  EXPECT_EQ(companion.layer().flowRevision(), 0);
}

// A sheet is megabytes; the companion holds the one it shows and no other.
TEST_F(OverlayScreenTest, AnotherCharacterLetsGoOfTheSheetItReplaces) {
  // Returns the image of the sheet the character view shows now, or null while there is no view or
  // controller.
  const auto shownSheet = [&]() -> std::shared_ptr<const toolkit::Image> {
    auto* view = companion.finder().findState<MopiWidgetState>();
    return view != nullptr && view->controller() ? view->controller()->atlas()->image() : nullptr;
  };
  // Held weakly, so the test itself does not keep Fusto's sheet alive.
  const std::weak_ptr<const toolkit::Image> fusto = shownSheet();
  ASSERT_FALSE(fusto.expired());

  harness.tray().clickItem("character_oblin");
  // Waits up to 5 seconds for a different sheet to be shown.
  ASSERT_TRUE(companion.runUntil(
      [&] {
        const auto shown = shownSheet();
        return shown != nullptr && shown != fusto.lock();
      },
      seconds(5)));
  // Once the new sheet shows, nothing still holds the old one.
  EXPECT_TRUE(fusto.expired());
}

TEST_F(OverlayScreenTest, QuitSavesRemovesTheIconAndExitsWithZero) {
  harness.windowManager().moveByUser(320, 240);
  harness.runUntilIdle();
  // Clears the call log so that the last call checked comes from the quit.
  harness.calls().clear();
  harness.tray().clickItem("quit");
  harness.runUntilIdle();
  EXPECT_EQ(harness.engine().exitCode(), 0);
  // Removing the tray icon must be the last plug-in call before the exit.
  EXPECT_EQ(harness.calls().sequence().back(), "pimlet/tray removeIcon");
  EXPECT_FALSE(harness.tray().icon().has_value());
}

// Each case makes one channel method fail on every call: getBounds breaks the save and removeIcon
// breaks the icon removal.
TEST(OverlayScreenQuit, AFailedSaveOrIconRemovalIsLoggedAndTheProcessStillEnds) {
  struct Case {
    std::string name;
    std::string failingChannel;
    std::string failingMethod;
    std::string logPrefix;
  };
  const std::vector<Case> cases = {
      {"save", plugins::window_manager::protocol::kChannel,
       plugins::window_manager::protocol::kGetBounds, OverlayScreenState::kQuitSaveFailurePrefix},
      {"icon", plugins::tray::protocol::kChannel, "removeIcon",
       OverlayScreenState::kQuitIconFailurePrefix},
  };
  for (const Case& c : cases) {
    testsupport::RunningCompanion companion;
    companion.start();
    auto& harness = companion.harness();
    auto& channel = c.failingChannel == plugins::tray::protocol::kChannel
                        ? harness.tray().channel()
                        : harness.windowManager().channel();
    channel.failAlways(c.failingMethod);
    harness.tray().clickItem("quit");
    harness.runUntilIdle();
    EXPECT_EQ(harness.engine().exitCode(), 0) << c.name;
    EXPECT_EQ(harness.countLogLinesStartingWith(c.logPrefix), 1) << c.name;
    // removeIcon is still tried exactly once, even when it is the save that fails.
    EXPECT_EQ(harness.tray().channel().count("removeIcon"), 1) << c.name;
  }
}

// A preferences file that is there but cannot be read (here a folder in its place, on Windows
// also a file that another program holds open): the companion runs on the defaults, and no save
// puts the defaults over what the user saved.
TEST(OverlayScreenUnreadablePreferences, TheCompanionRunsOnDefaultsAndNoSaveTouchesTheFile) {
  // This test stands outside the fixture, whose TearDown allows no uncaught error, because a
  // failed save raises one here.
  testsupport::RunningCompanion companion;
  auto& harness = companion.harness();
  const auto filePath = harness.applicationDataFolder() / "preferences.json";
  // A folder at the preferences file's path makes the file unreadable.
  std::filesystem::create_directory(filePath);
  std::ofstream(filePath / "inside.txt") << "what the folder holds";
  companion.start();
  EXPECT_EQ(companion.app().state().characterType(), MopiCharacterType::fusto);
  EXPECT_FALSE(companion.app().state().windowX().has_value());
  // The store logs exactly once that the file cannot be read.
  EXPECT_EQ(
      harness.countLogLinesStartingWith("PreferencesStore: preferences.json cannot be read ("), 1);

  harness.tray().clickItem("toggle_visibility");
  harness.runUntilIdle();
  EXPECT_FALSE(harness.windowManager().window().visible) << "hidden, though the save fails";
  EXPECT_EQ(harness.tray().menuLabels().front(), "Show Pimlet");
  // The failed save shows up once among the uncaught errors, naming the key it could not save.
  const std::vector<std::string> uncaught = harness.uncaughtErrorMessages();
  ASSERT_EQ(uncaught.size(), 1u);
  EXPECT_EQ(uncaught[0].rfind("Cannot save \"pimlet.companion_character_type\": ", 0), 0u)
      << uncaught[0];

  // Showing again and switching character would both save, yet the companion keeps running.
  harness.tray().clickItem("toggle_visibility");
  harness.runUntilIdle();
  harness.tray().clickItem("character_oblin");
  harness.runUntilIdle();
  EXPECT_TRUE(harness.windowManager().window().visible);
  EXPECT_EQ(companion.app().state().characterType(), MopiCharacterType::oblin);
  companion.run(seconds(1));
  EXPECT_EQ(companion.layer().flowType(), MopiFlowType::defaultIdleZimby) << "still running";

  harness.tray().clickItem("quit");
  harness.runUntilIdle();
  EXPECT_EQ(harness.engine().exitCode(), 0);
  // On quit, the save failure is logged once under the quit prefix.
  EXPECT_EQ(harness.countLogLinesStartingWith(OverlayScreenState::kQuitSaveFailurePrefix), 1);
  // The folder and the file inside it are left as the test made them.
  EXPECT_TRUE(std::filesystem::is_directory(filePath));
  EXPECT_EQ(testsupport::fileText(filePath / "inside.txt"), "what the folder holds");
  // The data folder still holds only the folder in place of preferences.json.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(harness.applicationDataFolder()),
                          std::filesystem::directory_iterator()),
            1)
      << "nothing kept aside, nothing half written";
}

}  // namespace
}  // namespace app
