#include "app/views/characters/oblin_widget.h"

#include "app/views/characters/clip_notation.h"
#include "app/views/characters/mopi_character_view_state.h"
#include "app/views/characters/mopi_flow_parts.h"
#include "app/views/characters/oblin_clip_rows.h"

namespace app {

namespace {

MopiSpecRef makeSpec(const char* imagePath, const char* jsonPath) {
  return std::make_shared<const MopiSpec>(imagePath, jsonPath, OblinWidget::_clips());
}

}  // namespace

const ClipTableRef& OblinWidget::_clips() {
  static const ClipTableRef clips = makeClipTable(oblinClipRows());
  return clips;
}

const MopiSpecRef& OblinWidget::_spec() {
  static const MopiSpecRef spec = makeSpec("assets/sprites/mopis/oblin/Default/sprite_sheet.png",
                                           "assets/sprites/mopis/oblin/Default/sprite_sheet.json");
  return spec;
}

const MopiSpecRef& OblinWidget::_specGreensprig() {
  static const MopiSpecRef spec =
      makeSpec("assets/sprites/mopis/oblin/Greensprig/sprite_sheet.png",
               "assets/sprites/mopis/oblin/Greensprig/sprite_sheet.json");
  return spec;
}

const MopiSpecRef& OblinWidget::_specRimecloak() {
  static const MopiSpecRef spec =
      makeSpec("assets/sprites/mopis/oblin/Rimecloak/sprite_sheet.png",
               "assets/sprites/mopis/oblin/Rimecloak/sprite_sheet.json");
  return spec;
}

const MopiSpecRef& OblinWidget::_specPatchhide() {
  static const MopiSpecRef spec =
      makeSpec("assets/sprites/mopis/oblin/Patchhide/sprite_sheet.png",
               "assets/sprites/mopis/oblin/Patchhide/sprite_sheet.json");
  return spec;
}

const MopiSpecRef& OblinWidget::_specNegative() {
  static const MopiSpecRef spec = makeSpec("assets/sprites/mopis/oblin-negative/sprite_sheet.png",
                                           "assets/sprites/mopis/oblin-negative/sprite_sheet.json");
  return spec;
}

const MopiSpecRef& OblinWidget::specForVariant(CharacterVariant variant, bool negative) {
  if (negative) {
    return _specNegative();
  }
  switch (variant) {
    case CharacterVariant::oblinGreensprig:
      return _specGreensprig();
    case CharacterVariant::oblinRimecloak:
      return _specRimecloak();
    case CharacterVariant::oblinPatchhide:
      return _specPatchhide();
    default:
      return _spec();
  }
}

const MopiFlowProfileRef& OblinWidget::_flowProfile() {
  static const MopiFlowProfileRef profile = std::make_shared<const MopiFlowProfile>(MopiFlowProfile{
      .name = "Oblin",
      .yawnClip = "yawn_daytime",
      .idle1Clip = "idle_1",
      .idle2Clip = "idle_2",
      .restingIdleLoops = {.idle1 = 5, .idle2 = 10},
      .defaultIdleLoops = {.idle1 = 5, .idle2 = 10},
      .performedIdleLoops = {.idle1 = 7, .idle2 = 25},
      .wakingClip = "waking_up",
      .asleepMeanSeconds = 12,
      .drowsing = playOneLoop("drowsing"),
      .reactionLoops = {.happy = 4,
                        .excited = 3,
                        .sad = 10,
                        .angry = 3,
                        .confused = 4,
                        .surprised = 6,
                        .celebratory = 5,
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

// Every timed state leads to a sleepy yawn, and the yawn chooses the next timed state. The clip
// "sleepy" is played by no state.
FlowMachineRef OblinWidget::createSleepyYawnFlow() {
  return makeFlowMachine(
      "default_sleepy",
      {
          {"default_sleepy",
           stateWithNext(playForDuration("default_sleepy", drawnSeconds(5, 1)), "yawn_sleepy")},
          {"sleepy_loop",
           stateWithNext(playForDuration("sleepy_loop", drawnSeconds(5, 1)), "yawn_sleepy")},
          {"sleepy_loop_long",
           stateWithNext(playForDuration("sleepy_loop", drawnSeconds(10, 2)), "yawn_sleepy")},
          {"yawn_sleepy",
           stateWithWeightedNext(
               playOneLoop("yawn_sleepy"),
               {{"sleepy_loop_long", 0.3}, {"sleepy_loop", 0.3}, {"default_sleepy", 0.4}})},
      });
}

std::shared_ptr<toolkit::StateBase> OblinWidget::createState() const {
  return std::make_shared<MopiCharacterViewState<OblinWidget>>();
}

}  // namespace app
