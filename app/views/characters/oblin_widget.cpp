/*
 * Supplies Oblin's character data to the shared character widget. That data is its clip rows, its
 * sheets looked up by colour variant through `_sheets()`, one flow profile built on first use, and
 * the sleepy-yawn flow machine.
 */
#include "app/views/characters/oblin_widget.h"

#include "app/views/characters/mopi_flow_parts.h"
#include "app/views/characters/oblin_clip_rows.h"

namespace app {

std::span<const ClipRow> OblinWidget::_clipRows() {
  return oblinClipRows();
}

const MopiSpecRef& OblinWidget::_specGreensprig() {
  return _sheets().forVariant(CharacterVariant::oblinGreensprig);
}

const MopiSpecRef& OblinWidget::_specRimecloak() {
  return _sheets().forVariant(CharacterVariant::oblinRimecloak);
}

const MopiSpecRef& OblinWidget::_specPatchhide() {
  return _sheets().forVariant(CharacterVariant::oblinPatchhide);
}

const MopiSpecRef& OblinWidget::_specNegative() {
  return _sheets().negative();
}

// `negative` is checked first, so `specForVariant(CharacterVariant::oblinRimecloak, true)` returns
// the negative sheet, not Rimecloak's.
const MopiSpecRef& OblinWidget::specForVariant(CharacterVariant variant, bool negative) {
  return negative ? _specNegative() : _sheets().forVariant(variant);
}

const MopiFlowProfileRef& OblinWidget::_flowProfile() {
  // A function-local static, so the profile is built once on the first call and every later call
  // returns a reference to that same shared pointer.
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
      .eating = kThreeBitesThenOneChew,
      .locomotion = kWalkingAndRunningClips,
  });
  return profile;
}

// Every timed state leads to a sleepy yawn, and the yawn chooses the next timed state. The clip
// "sleepy" is played by no state.
FlowMachineRef OblinWidget::createSleepyYawnFlow() {
  // The machine starts in "default_sleepy". A yawn goes on to "default_sleepy" with weight 0.4 and
  // to each sleepy-loop state with weight 0.3, so the weights add up to 1. "sleepy_loop" and
  // "sleepy_loop_long" play the same clip and differ only in the arguments given to
  // `drawnSeconds`.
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

}  // namespace app
