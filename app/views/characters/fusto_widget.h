#pragma once

#include "app/views/characters/mopi_character_options.h"
#include "app/views/characters/mopi_flow_builders.h"
#include "app/views/characters/mopi_spec.h"
#include "toolkit/widgets/framework/stateful_widget.h"

namespace app {

class MopiSheetSpecs;

// The character Fusto, which has one sheet: its clip table, its sheet and its flow builders (those
// shared by every character come from `MopiFlowBuilders`).
class FustoWidget final : public toolkit::StatefulWidget, public MopiFlowBuilders<FustoWidget> {
 public:
  static constexpr const char* kName = "Fusto";

  struct Options {
    MopiCharacterOptions common;
  };
  FustoWidget() : StatefulWidget(nullptr) {}
  explicit FustoWidget(Options options)
      : StatefulWidget(options.common.key), _options(std::move(options)) {}
  static toolkit::WidgetRef make(Options options) {
    return std::make_shared<const FustoWidget>(std::move(options));
  }
  const MopiCharacterOptions& options() const { return _options.common; }
  // Fusto has one sheet, whatever the variant.
  const MopiSpecRef& sheet() const { return _spec(); }
  std::shared_ptr<toolkit::StateBase> createState() const override;

  // The clip table of Fusto's sheet, made at its first reading.
  static const ClipTableRef& _clips();
  static const MopiSpecRef& _spec();

  static FlowMachineRef createSleepyYawnFlow();

 private:
  static const MopiSheetSpecs& _sheets();

  Options _options;
  friend class MopiFlowBuilders<FustoWidget>;
  static const MopiFlowProfileRef& _flowProfile();
};

}  // namespace app
