#pragma once

#include "app/pimlet/overlay_screen_state.h"

namespace app::testing {

// What the character's idle flow calls on the screen when it draws a walk.
struct OverlayScreenStateTestAccess {
  static void handleWalkRequested(OverlayScreenState& screen) { screen._handleWalkRequested(); }
};

}  // namespace app::testing
