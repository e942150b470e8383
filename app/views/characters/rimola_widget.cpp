#include "app/views/characters/rimola_widget.h"

#include "app/views/characters/clip_notation.h"
#include "app/views/characters/mopi_flow_parts.h"

namespace app {

namespace {

constexpr ClipRow kClipRows[] = {
    // name, intro, loop, outro
    {"default", "", "0-1x9", ""},
    {"default_blink", "", "0x9, 2x4, 3x5", ""},
    {"happy", "4x5", "5x4, 6x5", "7-8x4"},
    {"excited", "", "9x3, 10x4", "11x3, 12x1"},
    {"surprised", "13x5, 14x4", "15x9", "16x4"},
    {"confused", "", "17x5, 18x6", "19x4, 20x14, 21x3, 22x48, 23x4"},
    {"sad", "24-26x5, 27x12, 28x5, 29x21", "30x5, 31x6", "32-34x5, 35x13, 36x5, 37x6"},
    {"angry", "38x12, 39x5", "40-41x3, 42x4, 43x75", "44x4"},
    {"celebratory", "", "45x24, 46x8, 47-48x5, 47-48x5, 47x5, 49x3", "50x16, 51x5"},
    {"walking", "", "52-57x4", ""},
    {"walking_offset", "", "54-57x4, 52-53x4", ""},
    {"walking_blinking", "", "58-60x4, 61x3, 62x1, 63-64x4", ""},
    {"walking_blinking_offset", "", "60x4, 61x3, 62x1, 63-64x4, 58-59x4", ""},
    {"running", "", "65x3, 66x2, 67-68x3, 69x2, 70x3", ""},
    {"running_offset", "", "67x3, 68x2, 69-70x3, 65x2, 66x3", ""},
    {"running_blinking", "", "71x3, 72x2, 73-74x3, 75x2, 76x3", ""},
    {"idle_1", "77x7, 78x4, 79x12, 80x6", "81x3, 82x4, 83x5, 84x4, 85x6", "86x10, 87x5"},
    {"idle_2", "88x4, 89x9, 90x4, 91x13, 92x3, 93x24", "94x24, 95-99x4, 100x24",
     "101x4, 102x9, 103x4"},
    {"asleep", "", "104x6, 105x10, 106x6, 107x10", ""},
    {"waking_up", "",
     "108x10, 109x5, 110x8, 111x15, 112x18, 113x5, 114x19, 115x4, 116-120x7, 121x17, 122x6", ""},
    {"drowsing", "", "109x7, 110x8, 111x9, 110x8, 111x9, 110x8, 109x7", ""},
    {"yawn_daytime", "", "123x6, 124x7, 125x17, 126x10, 127x6", ""},
    {"yawn_sleepy", "", "123x6, 124x7, 125x17, 126x10, 123x4", ""},
    {"default_sleepy", "", "128-129x8", ""},
    {"sleepy", "", "128-129x8, 130x6, 131x5, 130x6, 131x5, 132-133x6, 134x5, 135x8", ""},
    {"eating_idle", "", "137x21, 138x24, 139x6, 140x22, 141x15, 142x24, 143x6", ""},
    {"eating_surprised", "144x4, 145x3", "146-147x4, 146-147x4, 146-147x4", "144x4"},
    {"happy_surprised", "148x4, 149x3", "150-151x4, 150-151x4, 150-151x4", "148x4"},
    {"eating_layer_1", "", "154-155x4", ""},
    {"eating_layer_2", "", "152-153x4", ""},
    {"eating_chewing", "156x4",
     "157x7, 158x4, 157x7, 158x4, 157x7, 158x4, 157x7, 158x4, 159x8, 160x2, 161x3, 162x11", ""},
    {"walking_left", "", "163-168x4", ""},
};

MopiSpecRef makeSpec(const char* imagePath, const char* jsonPath) {
  return std::make_shared<const MopiSpec>(imagePath, jsonPath, RimolaWidget::_clips());
}

}  // namespace

const ClipTableRef& RimolaWidget::_clips() {
  static const ClipTableRef clips = makeClipTable(kClipRows);
  return clips;
}

const MopiSpecRef& RimolaWidget::_spec() {
  static const MopiSpecRef spec = makeSpec("assets/sprites/mopis/rimola/Default/sprite_sheet.png",
                                           "assets/sprites/mopis/rimola/Default/sprite_sheet.json");
  return spec;
}

const MopiSpecRef& RimolaWidget::_specThornbell() {
  static const MopiSpecRef spec =
      makeSpec("assets/sprites/mopis/rimola/Thornbell/sprite_sheet.png",
               "assets/sprites/mopis/rimola/Thornbell/sprite_sheet.json");
  return spec;
}

const MopiSpecRef& RimolaWidget::_specStripeling() {
  static const MopiSpecRef spec =
      makeSpec("assets/sprites/mopis/rimola/Stripeling/sprite_sheet.png",
               "assets/sprites/mopis/rimola/Stripeling/sprite_sheet.json");
  return spec;
}

const MopiSpecRef& RimolaWidget::_specEmberhull() {
  static const MopiSpecRef spec =
      makeSpec("assets/sprites/mopis/rimola/Emberhull/sprite_sheet.png",
               "assets/sprites/mopis/rimola/Emberhull/sprite_sheet.json");
  return spec;
}

const MopiSpecRef& RimolaWidget::specForVariant(CharacterVariant variant) {
  switch (variant) {
    case CharacterVariant::rimolaThornbell:
      return _specThornbell();
    case CharacterVariant::rimolaStripeling:
      return _specStripeling();
    case CharacterVariant::rimolaEmberhull:
      return _specEmberhull();
    default:
      return _spec();
  }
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

}  // namespace app
