/*
 * Chooses and configures the character widget for a character type. Every type gets the same view
 * options, apart from its key prefix.
 */
#include "app/views/characters/mopi_character_builder.h"

#include <string>

#include "app/views/characters/fusto_widget.h"
#include "app/views/characters/oblin_widget.h"
#include "app/views/characters/rimola_widget.h"
#include "toolkit/widgets/framework/value_key.h"
#include "toolkit/widgets/sized_box.h"

namespace app {

toolkit::WidgetRef buildMopiCharacterWidget(MopiCharacterBuilderOptions options) {
  // Captures the options by reference, so it is used only within this call. The key joins the
  // prefix to the variant's text, giving each pair of type and variant its own key. Fusto's key
  // carries the variant even though its widget takes none.
  auto viewOptions = [&options](const std::string& prefix) {
    return MopiCharacterOptions{.key = toolkit::ValueKey::make(prefix + toString(options.variant)),
                                .width = 140,
                                .height = options.height,
                                .fit = MopiFit::contain,
                                .showHitRegion = options.showHitRegion,
                                .initialClip = "default",
                                .speed = options.speed,
                                .flowType = options.flowType,
                                .flowRevision = options.flowRevision,
                                .onWalkRequested = options.onWalkRequested,
                                .onTap = options.onTap};
  };
  switch (options.characterType) {
    case MopiCharacterType::empty:
      break;
    case MopiCharacterType::oblin:
      return OblinWidget::make(
          {.common = viewOptions("oblin_"), .variant = options.variant, .negative = false});
    case MopiCharacterType::oblinNegative:
      return OblinWidget::make(
          {.common = viewOptions("oblinNegative_"), .variant = options.variant, .negative = true});
    case MopiCharacterType::rimola:
      return RimolaWidget::make({.common = viewOptions("rimola_"), .variant = options.variant});
    case MopiCharacterType::fusto:
      return FustoWidget::make({.common = viewOptions("fusto_")});
  }
  // Reached for the empty type, and for any value the switch does not name, as a zero-size box.
  return toolkit::SizedBox::make({.width = 0, .height = 0});
}

}  // namespace app
