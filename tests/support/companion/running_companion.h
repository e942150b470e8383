#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/pimlet/overlay_screen_state.h"
#include "app/pimlet/pimlet_app_state.h"
#include "app/pimlet/pimlet_character_layer_state.h"
#include "app/views/dialogue/speech_bubble_state.h"
#include "tests/support/companion/companion_harness.h"
#include "tests/support/toolkit/view_finder.h"

namespace testsupport {

// The whole companion started by `app::main` on a companion harness, with the generated assets:
// what the engine starts, seen through the app's own states.
class RunningCompanion {
 public:
  explicit RunningCompanion(double devicePixelRatio = 1.0);

  CompanionHarness& harness() { return _harness; }

  // Runs `app::main` until the root view has started and its first frame is shown.
  void start();
  // Moves the engine's clock on by `span` in 10 ms slices, frames included.
  void run(toolkit::Duration span);
  // Runs until `condition` holds, in 10 ms slices, for at most `limit`; gives whether it held.
  bool runUntil(const std::function<bool()>& condition, toolkit::Duration limit);

  toolkit::testing::ViewFinder finder();
  app::PimletAppState& app();
  app::OverlayScreenState& screen();
  app::PimletCharacterLayerState& layer();
  // The bubble on show, or none.
  app::SpeechBubbleState* bubble();

  // The window's top-left corner as the window-manager fake holds it.
  toolkit::Offset windowPosition();
  // A value in the preferences file as the store holds it now.
  std::optional<double> storedReal(const std::string& key);
  std::optional<std::int64_t> storedInteger(const std::string& key);
  std::optional<std::string> storedText(const std::string& key);

  // A tap in the middle of the character's tap area.
  void tapCharacter() { _harness.tap(kCharacterTapPoint); }
  static constexpr toolkit::Offset kCharacterTapPoint{150, 250};

 private:
  CompanionHarness _harness;
};

}  // namespace testsupport
