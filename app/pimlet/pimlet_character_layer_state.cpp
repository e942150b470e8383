/*
 * Turns the overlay screen's requests into a flow type and a revision for the character builder.
 * Each request goes through `_request`, which sets both fields inside setState. Most requests
 * raise the revision by one, so the builder restarts even a flow that has not changed. The
 * time-of-day reset instead sets the revision back to 0.
 */
#include "app/pimlet/pimlet_character_layer_state.h"

#include "app/views/characters/mopi_character_builder.h"
#include "toolkit/widgets/repaint_boundary.h"

namespace app {

void PimletCharacterLayerState::returnToIdle() {
  _request(MopiFlowType::defaultIdleZimby, _flowRevision + 1);
}

void PimletCharacterLayerState::startWalking(bool facingLeft, bool running) {
  // startWalking(true, true) gives running; facing left only matters when walking.
  const MopiFlowType flowType = running      ? MopiFlowType::running
                                : facingLeft ? MopiFlowType::walkingLeft
                                             : MopiFlowType::walking;
  _request(flowType, _flowRevision + 1);
}

void PimletCharacterLayerState::playHappyReaction() {
  _request(MopiFlowType::happyIdleZimby, _flowRevision + 1);
}

void PimletCharacterLayerState::resetFlowForTimeOfDay() {
  // This uses revision 0, not the next value: if the flow was already idle at revision 0, the
  // builder sees the same values as before.
  _request(MopiFlowType::defaultIdleZimby, 0);
}

void PimletCharacterLayerState::_request(MopiFlowType flowType, int flowRevision) {
  setState([this, flowType, flowRevision] {
    _flowType = flowType;
    _flowRevision = flowRevision;
  });
}

void PimletCharacterLayerState::didUpdateWidget(const PimletCharacterLayer& oldWidget) {
  // No setState here: the new description already brings a build, and that build picks up the idle
  // flow and revision 0.
  if (widget().characterType != oldWidget.characterType) {
    _flowType = MopiFlowType::defaultIdleZimby;
    _flowRevision = 0;
  }
}

toolkit::WidgetRef PimletCharacterLayerState::build(toolkit::BuildContext&) {
  const PimletCharacterLayer& layer = widget();
  // The character repaints at every animation tick: a paint layer of its own keeps those
  // repaints away from the speech bubble, and the bubble's away from the character.
  return toolkit::RepaintBoundary::make(
      {.child = buildMopiCharacterWidget({.characterType = layer.characterType,
                                          .flowRevision = _flowRevision,
                                          .flowType = _flowType,
                                          .onTap = layer.onTap,
                                          .onWalkRequested = layer.onWalkRequested,
                                          .showHitRegion = layer.showHitRegion,
                                          .height = layer.height,
                                          .speed = layer.speed,
                                          .variant = layer.variant})});
}

}  // namespace app
