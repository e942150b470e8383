#pragma once

#include <span>
#include <string_view>

#include "app/models/character_variant.h"
#include "app/views/characters/mopi_character_widget.h"
#include "app/views/characters/mopi_spec.h"

namespace app {

namespace testing {
struct CharacterViewTestAccess;
}

struct RimolaWidgetOptions {
  MopiCharacterOptions common;
  CharacterVariant variant = CharacterVariant::defaultt;
};

// The character Rimola: its sheets by colour variant, its flow profile and its sleepy-yawn family.
// Its clip table, default sheet and shared flow builders come from `MopiCharacterWidget`.
class RimolaWidget final : public MopiCharacterWidget<RimolaWidget, RimolaWidgetOptions> {
 public:
  static constexpr const char* kName = "Rimola";
  static constexpr std::string_view kSheetCharacter = "rimola";
  using Options = RimolaWidgetOptions;
  using MopiCharacterWidget::MopiCharacterWidget;

  CharacterVariant variant() const { return _options.variant; }
  // The sheet this view draws: `specForVariant` of its variant.
  const MopiSpecRef& sheet() const { return specForVariant(_options.variant); }

  // Rimola's own variants choose their sheets; every other variant gives the default sheet.
  static const MopiSpecRef& specForVariant(CharacterVariant variant);

  static FlowMachineRef createSleepyYawnFlow();

 private:
  friend struct testing::CharacterViewTestAccess;
  friend class MopiFlowBuilders<RimolaWidget>;
  friend class MopiCharacterWidget<RimolaWidget, RimolaWidgetOptions>;

  static const MopiSpecRef& _specThornbell();
  static const MopiSpecRef& _specStripeling();
  static const MopiSpecRef& _specEmberhull();
  static std::span<const ClipRow> _clipRows();
  static const MopiFlowProfileRef& _flowProfile();
};

}  // namespace app
