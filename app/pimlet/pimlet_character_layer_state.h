#pragma once

#include "app/pimlet/pimlet_character_layer.h"
#include "app/views/characters/mopi_flow_type.h"
#include "toolkit/widgets/framework/state.h"

namespace app {

// The behaviour last requested of the character (`_flowType`, not what it shows now: a flow that
// moves on inside the character view leaves it alone) and the counter of requests
// (`_flowRevision`), whose every new value restarts the character's flow even when the flow type
// stays. Each operation replaces both and rebuilds the layer alone. Another character type in a
// new description sets both back to the idle flow and 0.
class PimletCharacterLayerState final : public toolkit::State<PimletCharacterLayer> {
 public:
  // At the end of a walk.
  void returnToIdle();
  // At the start of a walk: running wins over facing left.
  void startWalking(bool facingLeft, bool running);
  // On a tap that starts a greeting.
  void playHappyReaction();
  // After a change of character was saved.
  void resetFlowForTimeOfDay();

  MopiFlowType flowType() const { return _flowType; }
  int flowRevision() const { return _flowRevision; }

 protected:
  void didUpdateWidget(const PimletCharacterLayer& oldWidget) override;
  toolkit::WidgetRef build(toolkit::BuildContext& context) override;

 private:
  void _request(MopiFlowType flowType, int flowRevision);

  MopiFlowType _flowType = MopiFlowType::defaultIdleZimby;
  int _flowRevision = 0;
};

}  // namespace app
