#pragma once

#include "app/models/character_variant.h"
#include "app/views/characters/mopi_flow_builders.h"
#include "app/views/characters/mopi_spec.h"

namespace app {

// The character Rimola: its clip table, its sheets and their choice by colour variant, and its
// flow builders (those shared by every character come from `MopiFlowBuilders`).
class RimolaWidget : public MopiFlowBuilders<RimolaWidget> {
 public:
  // The one clip table of every Rimola sheet, made at its first reading.
  static const ClipTableRef& _clips();
  static const MopiSpecRef& _spec();
  static const MopiSpecRef& _specThornbell();
  static const MopiSpecRef& _specStripeling();
  static const MopiSpecRef& _specEmberhull();
  // Rimola's own variants choose their sheets; every other variant gives the default sheet.
  static const MopiSpecRef& specForVariant(CharacterVariant variant);

  static FlowMachineRef createSleepyYawnFlow();

 private:
  friend class MopiFlowBuilders<RimolaWidget>;
  static const MopiFlowProfileRef& _flowProfile();
};

}  // namespace app
