/*
 * Supplies Fusto's clip rows, flow profile and sleepy-yawn flow to the shared character widget
 * machinery.
 */
#include "app/views/characters/fusto_widget.h"

#include "app/views/characters/fusto_clip_rows.h"
#include "app/views/characters/mopi_flow_parts.h"

namespace app {

std::span<const ClipRow> FustoWidget::_clipRows() {
  return fustoClipRows();
}

const MopiFlowProfileRef& FustoWidget::_flowProfile() {
  // Built once, at the first call, as a function-local static and returned by reference, so every
  // caller shares one profile.
  static const MopiFlowProfileRef profile = std::make_shared<const MopiFlowProfile>(MopiFlowProfile{
      .name = "Fusto",
      .yawnClip = "yawn",
      .idle1Clip = "ocarina",
      .idle2Clip = "hackysack",
      .restingIdleLoops = {.idle1 = 6, .idle2 = 10},
      .defaultIdleLoops = {.idle1 = 4, .idle2 = 6},
      .performedIdleLoops = {.idle1 = 7, .idle2 = 25},
      .wakingClip = "wakeup",
      .asleepMeanSeconds = 16,
      .drowsing = playUntilLoops("drowsing", 3),
      .reactionLoops = {.happy = 1,
                        .excited = 3,
                        .sad = 5,
                        .angry = 2,
                        .confused = 6,
                        .surprised = 6,
                        .celebratory = 1,
                        .happySurprised = 3},
      .eating = {.bites = 1,
                 .chewingState = "chewing",
                 .chewing = playLoopsThenOutro("chewing", 7)},
      .locomotion = {.walk = "walk",
                     .walkBlink = "walk_withblink",
                     .walkOffset = "walk_offset",
                     .walkOffsetIntro = "walk_offset_intro",
                     .walkBlinkOffset = "walk_withblink_offset",
                     .walkLeft = "walk_left",
                     .run = "run",
                     .runOffset = "run_offset"},
  });
  return profile;
}

// Sleepy stretches counted in loop passes, then a sleepy loop pass or a yawn, over again.
FlowMachineRef FustoWidget::createSleepyYawnFlow() {
  // Starts in "default_sleepy". After its drawn loops it goes to "sleepy" or "yawn_sleepy" with
  // even weights, and each of those plays one loop pass and then returns there. The state
  // "yawn_sleepy" plays the clip "yawn", so the state name differs from its clip's name.
  return makeFlowMachine(
      "default_sleepy",
      {
          {"default_sleepy", stateWithWeightedNext(playDrawnLoops("default_sleepy", 5, 1),
                                                   {{"sleepy", 0.5}, {"yawn_sleepy", 0.5}})},
          {"sleepy", stateWithNext(playOneLoop("sleepy"), "default_sleepy")},
          {"yawn_sleepy", stateWithNext(playOneLoop("yawn"), "default_sleepy")},
      });
}

}  // namespace app
