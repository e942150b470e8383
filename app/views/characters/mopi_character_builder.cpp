#include "app/views/characters/mopi_character_builder.h"

#include <string>

#include "app/views/characters/fusto_widget.h"
#include "app/views/characters/oblin_widget.h"
#include "app/views/characters/rimola_widget.h"
#include "toolkit/widgets/framework/value_key.h"
#include "toolkit/widgets/sized_box.h"

namespace app {

toolkit::WidgetRef buildMopiCharacterWidget(MopiCharacterType characterType, int flowRevision,
                                            MopiFlowType flowType, std::function<void()> onTap,
                                            std::function<void()> onWalkRequested,
                                            bool showHitRegion, double height, double speed,
                                            CharacterVariant variant) {
  auto options = [&](const std::string& prefix) {
    return MopiCharacterOptions{.key = toolkit::ValueKey::make(prefix + toString(variant)),
                                .width = 140,
                                .height = height,
                                .fit = MopiFit::contain,
                                .showHitRegion = showHitRegion,
                                .initialClip = "default",
                                .speed = speed,
                                .flowType = flowType,
                                .flowRevision = flowRevision,
                                .onWalkRequested = onWalkRequested,
                                .onTap = onTap};
  };
  switch (characterType) {
    case MopiCharacterType::empty:
      break;
    case MopiCharacterType::oblin:
      return OblinWidget::make(
          {.common = options("oblin_"), .variant = variant, .negative = false});
    case MopiCharacterType::oblinNegative:
      return OblinWidget::make(
          {.common = options("oblinNegative_"), .variant = variant, .negative = true});
    case MopiCharacterType::rimola:
      return RimolaWidget::make({.common = options("rimola_"), .variant = variant});
    case MopiCharacterType::fusto:
      return FustoWidget::make({.common = options("fusto_")});
  }
  return toolkit::SizedBox::make({.width = 0, .height = 0});
}

}  // namespace app
