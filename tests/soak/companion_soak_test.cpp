// The whole companion under hours of virtual time of random use: taps, presses, drags, walks,
// the tray's items and the window's close button, with the invariants of the walks and the
// dialogue checked throughout. Not part of the default test run: scripts/test.sh runs it under
// the sanitizers for a bounded time (PIMLET_SOAK_SECONDS of wall-clock time, PIMLET_SOAK_HOURS
// of virtual time, whichever ends first; PIMLET_SOAK_SEED picks the run). Leaks are the leak
// checker's, at the end of the process.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "app/pimlet/overlay_screen_state.h"
#include "app/pimlet/pimlet_character_layer_state.h"
#include "app/pimlet/pimlet_walk_controller.h"
#include "app/pimlet/pimlet_window.h"
#include "app/views/dialogue/dialogue_sequence_controller.h"
#include "tests/support/app/overlay_screen_state_test_access.h"
#include "tests/support/companion/running_companion.h"
#include "toolkit/foundation/random_generator.h"

namespace app {
namespace {

using toolkit::milliseconds;

double fromEnvironment(const char* name, double fallback) {
  const char* text = std::getenv(name);
  return text == nullptr ? fallback : std::strtod(text, nullptr);
}

constexpr toolkit::Duration kCheckEvery = milliseconds(200);
// A walk ends at the step after a line appears; one step period, and one more for a step whose
// move was under way.
constexpr toolkit::Duration kLongestWalkIntoADialogue = 2 * PimletWalkController::kStepPeriod;
constexpr double kWorkAreaRight = 1920;
constexpr double kWindowSize = kPimletWindowSize;

class Soak {
 public:
  explicit Soak(std::uint32_t seed) : _random(seed) {}

  void run(double wallSeconds, double virtualHours) {
    _companion.start();
    _harness.engine().setFrameRate(12);
    const auto wallStart = std::chrono::steady_clock::now();
    const auto virtualEnd = toolkit::TimePoint(static_cast<std::int64_t>(virtualHours * 3.6e9));
    while (_harness.engine().now() < virtualEnd && std::chrono::steady_clock::now() - wallStart <
                                                       std::chrono::duration<double>(wallSeconds)) {
      act();
      pass(milliseconds(_random.nextInt(6000)));
      ++_actions;
      if (::testing::Test::HasFailure()) {
        return;
      }
    }
    _harness.tray().clickItem("quit");
    _harness.runUntilIdle();
    EXPECT_EQ(_harness.engine().exitCode(), 0);
    std::cout << "soak: " << _actions << " actions over "
              << toolkit::inSeconds(_harness.engine().now()) / 3600 << " virtual hours\n";
  }

 private:
  OverlayScreenState& screen() { return _companion.screen(); }

  toolkit::Offset somewhereOnScreen() {
    return {static_cast<double>(_random.nextInt(static_cast<int>(kWorkAreaRight - kWindowSize))),
            static_cast<double>(_random.nextInt(740))};
  }

  void act() {
    const toolkit::Offset character = testsupport::RunningCompanion::kCharacterTapPoint;
    switch (_random.nextInt(10)) {
      case 0:
      case 1:
        _companion.tapCharacter();
        break;
      case 2: {
        _harness.pointerDown(character);
        _harness.pointerMove(character + toolkit::Offset{-25, 5});
        const toolkit::Offset to = somewhereOnScreen();
        _harness.windowManager().moveByUser(to.dx, to.dy);
        pass(milliseconds(_random.nextInt(500)));
        if (_random.nextInt(2) == 0) {
          _harness.pointerUp(character + toolkit::Offset{-25, 5});
        } else {
          _harness.pointerCancel(character + toolkit::Offset{-25, 5});
        }
        break;
      }
      case 3:
        _harness.pointerDown(character);
        pass(milliseconds(_random.nextInt(1500)));
        _harness.pointerUp(character);
        break;
      case 4:
      case 5:
        testing::OverlayScreenStateTestAccess::handleWalkRequested(screen());
        break;
      case 6:
        _harness.tray().clickItem("toggle_visibility");
        break;
      case 7: {
        static constexpr const char* kCharacters[] = {"character_fusto", "character_oblin",
                                                      "character_rimola"};
        _harness.tray().clickItem(kCharacters[_random.nextInt(3)]);
        break;
      }
      case 8:
        _harness.windowManager().requestClose();
        break;
      default:
        _harness.tray().pressIcon(plugins::tray::FakeTray::Button::left);
        _harness.tray().releaseIcon(plugins::tray::FakeTray::Button::left);
        break;
    }
    _harness.runUntilIdle();
    check();
  }

  void pass(toolkit::Duration span) {
    const toolkit::TimePoint end = _harness.engine().now() + span;
    while (_harness.engine().now() < end) {
      _harness.advance(std::min(kCheckEvery, end - _harness.engine().now()));
      check();
    }
  }

  void check() {
    OverlayScreenState& state = screen();
    const DialogueSequenceController& dialogue = *state.dialogue();
    ASSERT_EQ(dialogue.isActive(), dialogue.currentLine() != nullptr);
    const PimletWalkController& walk = *state.walkController();
    // No walk goes on while a line shows: it ends at its next step.
    const bool walkingThroughADialogue =
        dialogue.isActive() && walk.isWalking() && !walk.isSuspended();
    const toolkit::TimePoint now = _harness.engine().now();
    if (!walkingThroughADialogue) {
      _dialogueWalkSince.reset();
    } else if (!_dialogueWalkSince) {
      _dialogueWalkSince = now;
    }
    ASSERT_FALSE(_dialogueWalkSince && now - *_dialogueWalkSince > kLongestWalkIntoADialogue)
        << "a walk went on while a line showed";
    const auto& bounds = _harness.windowManager().window().bounds;
    ASSERT_GE(bounds.x, 0);
    ASSERT_LE(bounds.x, kWorkAreaRight - kWindowSize);
    const bool walkingUnheld = walk.isWalking() && !walk.isSuspended();
    if (walkingUnheld && _wasWalkingUnheld) {
      ASSERT_EQ(bounds.y, _lastY) << "walks move the window sideways only";
    }
    _wasWalkingUnheld = walkingUnheld;
    _lastY = bounds.y;
    if (const PimletCharacterLayerState* layer = state.characterLayer()) {
      const MopiFlowType flow = layer->flowType();
      ASSERT_TRUE(flow == MopiFlowType::defaultIdleZimby || flow == MopiFlowType::happyIdleZimby ||
                  flow == MopiFlowType::walking || flow == MopiFlowType::walkingLeft ||
                  flow == MopiFlowType::running);
    }
    ASSERT_TRUE(_harness.uncaughtErrors().empty()) << _harness.uncaughtErrorMessages().front();
  }

  testsupport::RunningCompanion _companion;
  testsupport::CompanionHarness& _harness = _companion.harness();
  toolkit::RandomGenerator _random;
  std::optional<toolkit::TimePoint> _dialogueWalkSince;
  bool _wasWalkingUnheld = false;
  double _lastY = 0;
  long _actions = 0;
};

TEST(CompanionSoak, RandomUseKeepsTheInvariants) {
  const auto seed = static_cast<std::uint32_t>(fromEnvironment("PIMLET_SOAK_SEED", 1));
  Soak soak(seed);
  soak.run(fromEnvironment("PIMLET_SOAK_SECONDS", 20), fromEnvironment("PIMLET_SOAK_HOURS", 4));
}

}  // namespace
}  // namespace app
