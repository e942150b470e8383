/*
 * Each call makes a fresh OverlayScreenState, which holds the screen's long-lived behaviour.
 */
#include "app/pimlet/overlay_screen.h"

#include "app/pimlet/overlay_screen_state.h"

namespace app {

std::shared_ptr<toolkit::StateBase> OverlayScreen::createState() const {
  return std::make_shared<OverlayScreenState>();
}

}  // namespace app
