#pragma once

#include "app/models/character_variant.h"
#include "app/views/characters/mopi_character_options.h"
#include "app/views/characters/mopi_flow_builders.h"
#include "app/views/characters/mopi_spec.h"
#include "toolkit/widgets/framework/stateful_widget.h"

namespace app {

class MopiSheetSpecs;

// The character Rimola: its clip table, its sheets and their choice by colour variant, and its
// flow builders (those shared by every character come from `MopiFlowBuilders`).
class RimolaWidget final : public toolkit::StatefulWidget, public MopiFlowBuilders<RimolaWidget> {
 public:
  static constexpr const char* kName = "Rimola";

  struct Options {
    MopiCharacterOptions common;
    CharacterVariant variant = CharacterVariant::defaultt;
  };
  RimolaWidget() : StatefulWidget(nullptr) {}
  explicit RimolaWidget(Options options)
      : StatefulWidget(options.common.key), _options(std::move(options)) {}
  static toolkit::WidgetRef make(Options options) {
    return std::make_shared<const RimolaWidget>(std::move(options));
  }
  const MopiCharacterOptions& options() const { return _options.common; }
  CharacterVariant variant() const { return _options.variant; }
  // The sheet this view draws: `specForVariant` of its variant.
  const MopiSpecRef& sheet() const { return specForVariant(_options.variant); }
  std::shared_ptr<toolkit::StateBase> createState() const override;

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
  static const MopiSheetSpecs& _sheets();

  Options _options;
  friend class MopiFlowBuilders<RimolaWidget>;
  static const MopiFlowProfileRef& _flowProfile();
};

}  // namespace app
