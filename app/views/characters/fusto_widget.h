#pragma once

#include "app/views/characters/mopi_flow_builders.h"
#include "app/views/characters/mopi_spec.h"

namespace app {

// The character Fusto, which has one sheet: its clip table, its sheet and its flow builders (those
// shared by every character come from `MopiFlowBuilders`).
class FustoWidget : public MopiFlowBuilders<FustoWidget> {
 public:
  // The clip table of Fusto's sheet, made at its first reading.
  static const ClipTableRef& _clips();
  static const MopiSpecRef& _spec();

  static FlowMachineRef createSleepyYawnFlow();

 private:
  friend class MopiFlowBuilders<FustoWidget>;
  static const MopiFlowProfileRef& _flowProfile();
};

}  // namespace app
