/*
 * Creates the root view's state, passing it the state this widget carries.
 */
#include "app/pimlet/pimlet_app.h"

#include "app/pimlet/pimlet_app_state.h"

namespace app {

std::shared_ptr<toolkit::StateBase> PimletApp::createState() const {
  return std::make_shared<PimletAppState>(state);
}

}  // namespace app
