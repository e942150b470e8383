/*
 * Static forwarders that let tests reach private members of the character views. They cover each
 * character's clip table and sheet specification, the named sheet variants of Rimola and Oblin,
 * and the flow a view builds for a flow type. They also cover what a view state cached: its type,
 * its revision and its flow.
 */
#pragma once

#include <utility>

#include "app/views/characters/mopi_character_view_state.h"
#include "app/views/characters/mopi_flows.h"
#include "app/views/characters/oblin_widget.h"
#include "app/views/characters/rimola_widget.h"

namespace app::testing {

// The private parts of the character views that tests check: each character's clip table and
// sheet specifications, the flow-type mapping, and what a view's state built last.
struct CharacterViewTestAccess {
  // Nothing deduces the character, so callers name it, e.g. `clips<RimolaWidget>()`.
  template <typename Character>
  static const ClipTableRef& clips() {
    return Character::_clips();
  }
  template <typename Character>
  static const MopiSpecRef& spec() {
    return Character::_spec();
  }
  // Not templated: each of these reads one fixed sheet variant of one character class.
  static const MopiSpecRef& rimolaThornbell() { return RimolaWidget::_specThornbell(); }
  static const MopiSpecRef& rimolaStripeling() { return RimolaWidget::_specStripeling(); }
  static const MopiSpecRef& rimolaEmberhull() { return RimolaWidget::_specEmberhull(); }
  static const MopiSpecRef& oblinGreensprig() { return OblinWidget::_specGreensprig(); }
  static const MopiSpecRef& oblinRimecloak() { return OblinWidget::_specRimecloak(); }
  static const MopiSpecRef& oblinPatchhide() { return OblinWidget::_specPatchhide(); }
  static const MopiSpecRef& oblinNegative() { return OblinWidget::_specNegative(); }

  template <typename Character>
  static FlowMachineRef makeFlowFor(const Character& view, MopiFlowType flowType,
                                    WalkRequestCallback onWalkRequested) {
    // The walk callback is moved on into the view's builder, so the caller's copy is left
    // moved-from.
    return view._makeFlowFor(flowType, std::move(onWalkRequested));
  }

  // These three read the state's cached members directly, with no rebuild or refresh before
  // reading.
  template <typename Character>
  static MopiFlowType cachedType(const MopiCharacterViewState<Character>& state) {
    return state._cachedType;
  }
  template <typename Character>
  static int cachedRevision(const MopiCharacterViewState<Character>& state) {
    return state._cachedRevision;
  }
  template <typename Character>
  static const FlowMachineRef& flow(const MopiCharacterViewState<Character>& state) {
    return state._flow;
  }
};

}  // namespace app::testing
