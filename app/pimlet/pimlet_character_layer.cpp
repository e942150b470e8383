/*
 * Gives each character layer a fresh state, starting at the idle flow with revision 0.
 */
#include "app/pimlet/pimlet_character_layer.h"

#include "app/pimlet/pimlet_character_layer_state.h"

namespace app {

std::shared_ptr<toolkit::StateBase> PimletCharacterLayer::createState() const {
  return std::make_shared<PimletCharacterLayerState>();
}

}  // namespace app
