#pragma once

#include <span>
#include <string_view>

#include "app/views/characters/mopi_character_widget.h"
#include "app/views/characters/mopi_spec.h"

namespace app {

struct FustoWidgetOptions {
  MopiCharacterOptions common;
};

// The character Fusto, which has one sheet: its flow profile and its sleepy-yawn family. Its clip
// table, its sheet and its shared flow builders come from `MopiCharacterWidget`.
class FustoWidget final : public MopiCharacterWidget<FustoWidget, FustoWidgetOptions> {
 public:
  static constexpr const char* kName = "Fusto";
  static constexpr std::string_view kSheetCharacter = "fusto";
  using Options = FustoWidgetOptions;
  using MopiCharacterWidget::MopiCharacterWidget;

  // Fusto has one sheet, whatever the variant.
  const MopiSpecRef& sheet() const { return _spec(); }

  static FlowMachineRef createSleepyYawnFlow();

 private:
  friend class MopiFlowBuilders<FustoWidget>;
  friend class MopiCharacterWidget<FustoWidget, FustoWidgetOptions>;
  static std::span<const ClipRow> _clipRows();
  static const MopiFlowProfileRef& _flowProfile();
};

}  // namespace app
