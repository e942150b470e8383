/*
 * Supplies Rimola's character data to the shared character widget: its clip rows, its sheets by
 * colour variant, a flow profile built once, and its sleepy-yawn flow machine. Rimola has no
 * negative sheet, so `specForVariant` takes only the variant.
 */
#include "app/views/characters/rimola_widget.h"

#include "app/views/characters/mopi_flow_parts.h"
#include "app/views/characters/rimola_clip_rows.h"

namespace app {

std::span<const ClipRow> RimolaWidget::_clipRows() {
  return rimolaClipRows();
}

const MopiSpecRef& RimolaWidget::_specThornbell() {
  return _sheets().forVariant(CharacterVariant::rimolaThornbell);
}

const MopiSpecRef& RimolaWidget::_specStripeling() {
  return _sheets().forVariant(CharacterVariant::rimolaStripeling);
}

const MopiSpecRef& RimolaWidget::_specEmberhull() {
  return _sheets().forVariant(CharacterVariant::rimolaEmberhull);
}

// Every variant is passed straight to the sheet table, and that table decides which variants fall
// back to the default sheet.
const MopiSpecRef& RimolaWidget::specForVariant(CharacterVariant variant) {
  return _sheets().forVariant(variant);
}

const MopiFlowProfileRef& RimolaWidget::_flowProfile() {
  // Built on the first call and shared afterwards, so a change here affects every Rimola view at
  // once.
  static const MopiFlowProfileRef profile = std::make_shared<const MopiFlowProfile>(MopiFlowProfile{
      .name = "Rimola",
      .yawnClip = "yawn_daytime",
      .idle1Clip = "idle_1",
      .idle2Clip = "idle_2",
      .restingIdleLoops = {.idle1 = 5, .idle2 = 3},
      .defaultIdleLoops = {.idle1 = 5, .idle2 = 3},
      .performedIdleLoops = {.idle1 = 4, .idle2 = 3},
      .wakingClip = "waking_up",
      .asleepMeanSeconds = 12,
      .drowsing = playOneLoop("drowsing"),
      .reactionLoops = {.happy = 3,
                        .excited = 6,
                        .sad = 5,
                        .angry = 3,
                        .confused = 1,
                        .surprised = 6,
                        .celebratory = 3,
                        .happySurprised = 3},
      .eating = kThreeBitesThenOneChew,
      .locomotion = kWalkingAndRunningClips,
  });
  return profile;
}

// A sleepy stretch of 5 to 11 seconds, then a sleepy loop pass or a sleepy yawn, over again.
FlowMachineRef RimolaWidget::createSleepyYawnFlow() {
  // Traced: "default_sleepy" plays, then goes to "sleepy" or "yawn_sleepy" with even odds. Each of
  // those plays its clip once through and returns to "default_sleepy", so two non-default states
  // never follow each other.
  return makeFlowMachine(
      "default_sleepy",
      {
          {"default_sleepy",
           stateWithWeightedNext(playForDuration("default_sleepy", fiveToElevenSeconds()),
                                 {{"sleepy", 0.5}, {"yawn_sleepy", 0.5}})},
          {"sleepy", stateWithNext(playUntilLoops("sleepy", 1), "default_sleepy")},
          {"yawn_sleepy", stateWithNext(playOneLoop("yawn_sleepy"), "default_sleepy")},
      });
}

}  // namespace app
