#pragma once

#include "app/models/character_variant.h"
#include "app/views/characters/mopi_flow_builders.h"
#include "app/views/characters/mopi_spec.h"

namespace app {

// The character Oblin, also drawn from its negative-colour sheet: its clip table, its sheets and
// their choice, and its flow builders (those shared by every character come from
// `MopiFlowBuilders`).
class OblinWidget : public MopiFlowBuilders<OblinWidget> {
 public:
  // The one clip table of every Oblin sheet, the negative one included, made at its first reading.
  static const ClipTableRef& _clips();
  static const MopiSpecRef& _spec();
  static const MopiSpecRef& _specGreensprig();
  static const MopiSpecRef& _specRimecloak();
  static const MopiSpecRef& _specPatchhide();
  static const MopiSpecRef& _specNegative();
  // The negative sheet whenever `negative` is set, whatever the variant; otherwise Oblin's own
  // variants choose their sheets and every other variant gives the default sheet.
  static const MopiSpecRef& specForVariant(CharacterVariant variant, bool negative);

  static FlowMachineRef createSleepyYawnFlow();

 private:
  friend class MopiFlowBuilders<OblinWidget>;
  static const MopiFlowProfileRef& _flowProfile();
};

}  // namespace app
