/*
 * Starts a flow graph on a sprite by building a controller that shares this machine and entering
 * its initial state.
 */
#include "app/core/animations/flow_machine.h"

#include "app/core/animations/flow_controller.h"

namespace app {

std::shared_ptr<FlowController> FlowMachine::run(SpriteControllerRef controller,
                                                 FlowSwitchCallback onRequestFlow, double speed,
                                                 const RandomFactory& makeRandom) const {
  auto random = makeRandom ? makeRandom() : std::make_shared<toolkit::RandomGenerator>();
  auto flow = std::make_shared<FlowController>(shared_from_this(), std::move(controller), speed,
                                               std::move(random), std::move(onRequestFlow));
  // Started only after make_shared, not in the constructor: entering a state calls
  // shared_from_this, which needs an owning pointer.
  flow->_start();
  return flow;
}

}  // namespace app
