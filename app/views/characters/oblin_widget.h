#pragma once

#include "app/models/character_variant.h"
#include "app/views/characters/mopi_character_options.h"
#include "app/views/characters/mopi_flow_builders.h"
#include "app/views/characters/mopi_spec.h"
#include "toolkit/widgets/framework/stateful_widget.h"

namespace app {

class MopiSheetSpecs;

// The character Oblin, also drawn from its negative-colour sheet: its clip table, its sheets and
// their choice, and its flow builders (those shared by every character come from
// `MopiFlowBuilders`).
class OblinWidget final : public toolkit::StatefulWidget, public MopiFlowBuilders<OblinWidget> {
 public:
  static constexpr const char* kName = "Oblin";

  struct Options {
    MopiCharacterOptions common;
    CharacterVariant variant = CharacterVariant::defaultt;
    bool negative = false;
  };
  OblinWidget() : StatefulWidget(nullptr) {}
  explicit OblinWidget(Options options)
      : StatefulWidget(options.common.key), _options(std::move(options)) {}
  static toolkit::WidgetRef make(Options options) {
    return std::make_shared<const OblinWidget>(std::move(options));
  }
  const MopiCharacterOptions& options() const { return _options.common; }
  CharacterVariant variant() const { return _options.variant; }
  bool negative() const { return _options.negative; }
  // The sheet this view draws: the negative sheet when `negative` is set, else its variant's.
  const MopiSpecRef& sheet() const { return specForVariant(_options.variant, _options.negative); }
  std::shared_ptr<toolkit::StateBase> createState() const override;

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
  static const MopiSheetSpecs& _sheets();

  Options _options;
  friend class MopiFlowBuilders<OblinWidget>;
  static const MopiFlowProfileRef& _flowProfile();
};

}  // namespace app
