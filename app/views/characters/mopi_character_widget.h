#pragma once

#include <memory>
#include <utility>

#include "app/models/character_variant.h"
#include "app/views/characters/clip_notation.h"
#include "app/views/characters/mopi_character_options.h"
#include "app/views/characters/mopi_character_view_state.h"
#include "app/views/characters/mopi_flow_builders.h"
#include "app/views/characters/mopi_sheet_specs.h"
#include "app/views/characters/mopi_spec.h"
#include "toolkit/widgets/framework/stateful_widget.h"

namespace app {

namespace testing {
struct CharacterViewTestAccess;
}

// What the character views share: their options, how they are made, the state that keeps their
// flow, their clip table and sheet specs, and the flow builders of `MopiFlowBuilders`. `Character`
// is the view class and `Options` its options, whose `common` are those every character view is
// given by the builder. `Character` names itself in the sheet table (`kSheetCharacter`) and gives
// its clip rows (`_clipRows`).
template <typename Character, typename Options>
class MopiCharacterWidget : public toolkit::StatefulWidget, public MopiFlowBuilders<Character> {
 public:
  MopiCharacterWidget() : StatefulWidget(nullptr) {}
  explicit MopiCharacterWidget(Options options)
      : StatefulWidget(options.common.key), _options(std::move(options)) {}

  static toolkit::WidgetRef make(Options options) {
    return std::make_shared<const Character>(std::move(options));
  }

  const MopiCharacterOptions& options() const { return _options.common; }

  std::shared_ptr<toolkit::StateBase> createState() const override {
    return std::make_shared<MopiCharacterViewState<Character>>();
  }

 protected:
  Options _options;

 private:
  friend Character;
  friend struct testing::CharacterViewTestAccess;

  // The one clip table of every sheet of the character, made at its first reading.
  static const ClipTableRef& _clips() {
    static const ClipTableRef clips = makeClipTable(Character::_clipRows());
    return clips;
  }
  // The character's default sheet.
  static const MopiSpecRef& _spec() { return _sheets().forVariant(CharacterVariant::defaultt); }
  // Every sheet spec of the character, all made at the first reading of any.
  static const MopiSheetSpecs& _sheets() {
    static const MopiSheetSpecs sheets(Character::kSheetCharacter, _clips());
    return sheets;
  }
};

}  // namespace app
