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

struct OblinWidgetOptions {
  MopiCharacterOptions common;
  CharacterVariant variant = CharacterVariant::defaultt;
  bool negative = false;
};

// The character Oblin, also drawn from its negative-colour sheet: its sheets by colour variant, its
// flow profile and its sleepy-yawn family. Its clip table, default sheet and shared flow builders
// come from `MopiCharacterWidget`.
class OblinWidget final : public MopiCharacterWidget<OblinWidget, OblinWidgetOptions> {
 public:
  static constexpr const char* kName = "Oblin";
  static constexpr std::string_view kSheetCharacter = "oblin";
  using Options = OblinWidgetOptions;
  using MopiCharacterWidget::MopiCharacterWidget;

  CharacterVariant variant() const { return _options.variant; }
  bool negative() const { return _options.negative; }
  // The sheet this view draws: the negative sheet when `negative` is set, else its variant's.
  const MopiSpecRef& sheet() const { return specForVariant(_options.variant, _options.negative); }

  // The negative sheet whenever `negative` is set, whatever the variant; otherwise Oblin's own
  // variants choose their sheets and every other variant gives the default sheet.
  static const MopiSpecRef& specForVariant(CharacterVariant variant, bool negative);

  static FlowMachineRef createSleepyYawnFlow();

 private:
  friend struct testing::CharacterViewTestAccess;
  friend class MopiFlowBuilders<OblinWidget>;
  friend class MopiCharacterWidget<OblinWidget, OblinWidgetOptions>;

  static const MopiSpecRef& _specGreensprig();
  static const MopiSpecRef& _specRimecloak();
  static const MopiSpecRef& _specPatchhide();
  static const MopiSpecRef& _specNegative();
  static std::span<const ClipRow> _clipRows();
  static const MopiFlowProfileRef& _flowProfile();
};

}  // namespace app
