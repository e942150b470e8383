#include "app/views/characters/rimola_widget.h"

#include "app/views/characters/clip_notation.h"
#include "app/views/characters/mopi_character_view_state.h"
#include "app/views/characters/mopi_flow_parts.h"
#include "app/views/characters/mopi_sheet_specs.h"
#include "app/views/characters/rimola_clip_rows.h"

namespace app {

const ClipTableRef& RimolaWidget::_clips() {
  static const ClipTableRef clips = makeClipTable(rimolaClipRows());
  return clips;
}

const MopiSheetSpecs& RimolaWidget::_sheets() {
  static const MopiSheetSpecs sheets("rimola", _clips());
  return sheets;
}

const MopiSpecRef& RimolaWidget::_spec() {
  return _sheets().forVariant(CharacterVariant::defaultt);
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

const MopiSpecRef& RimolaWidget::specForVariant(CharacterVariant variant) {
  return _sheets().forVariant(variant);
}

const MopiFlowProfileRef& RimolaWidget::_flowProfile() {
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
      .eatingBites = 3,
      .chewingState = "eating_chewing",
      .chewing = playUntilLoops("eating_chewing", 1),
      .locomotion = {.walk = "walking",
                     .walkBlink = "walking_blinking",
                     .walkOffset = "walking_offset",
                     .walkOffsetIntro = "walking_offset_intro",
                     .walkBlinkOffset = "walking_blinking_offset",
                     .walkLeft = "walking_left",
                     .run = "running",
                     .runOffset = "running_offset"},
  });
  return profile;
}

// A sleepy stretch of 5 to 11 seconds, then a sleepy loop pass or a sleepy yawn, over again.
FlowMachineRef RimolaWidget::createSleepyYawnFlow() {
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

std::shared_ptr<toolkit::StateBase> RimolaWidget::createState() const {
  return std::make_shared<MopiCharacterViewState<RimolaWidget>>();
}

}  // namespace app
