/*
 * Builds the root view from the held state and replaces that state when the overlay screen reports
 * a change, which rebuilds the whole tree around the new value. The report arrives through a
 * callback bound to a weak reference to this state.
 */
#include "app/pimlet/pimlet_app_state.h"

#include <memory>

#include "app/pimlet/overlay_screen.h"
#include "toolkit/foundation/shared_self.h"
#include "toolkit/foundation/weak_callback.h"
#include "toolkit/widgets/app.h"

namespace app {

namespace {
constexpr toolkit::Color kTransparent(0x00000000);
}

// The copy is made inside setState, so the change and the request to rebuild go together; `state`
// is a reference and is copied before the call returns.
void PimletAppState::_updateState(const PimletState& state) {
  setState([this, &state] { _state = state; });
}

toolkit::ThemeData PimletAppState::theme() {
  toolkit::ColorScheme scheme = toolkit::ColorScheme::light();
  // The light scheme's surface is cleared as well, so that widgets filling with the surface colour
  // stay as transparent as the page and canvas.
  scheme.surface = kTransparent;
  return toolkit::ThemeData{
      .colorScheme = scheme, .scaffoldBackgroundColor = kTransparent, .canvasColor = kTransparent};
}

toolkit::WidgetRef PimletAppState::build(toolkit::BuildContext&) {
  return toolkit::App::make({.theme = theme(),
                             .home = OverlayScreen::make(
                                 {.state = _state,
                                  .onStateChanged = toolkit::weakCallback(
                                      toolkit::weakSelf(*this), &PimletAppState::_updateState)})});
}

}  // namespace app
