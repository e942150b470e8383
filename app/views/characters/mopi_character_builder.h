#pragma once

#include <functional>

#include "app/models/character_variant.h"
#include "app/models/mopi_character_type.h"
#include "app/views/characters/mopi_flow_type.h"
#include "toolkit/widgets/framework/widget.h"

namespace app {

// What the character builder is asked for; the defaults are the companion's size and speed.
struct MopiCharacterBuilderOptions {
  MopiCharacterType characterType = MopiCharacterType::empty;
  int flowRevision = 0;
  MopiFlowType flowType = MopiFlowType::defaultIdleZimby;
  std::function<void()> onTap;
  std::function<void()> onWalkRequested;
  bool showHitRegion = false;
  double height = 210;
  double speed = 1.0;
  CharacterVariant variant = CharacterVariant::defaultt;
};

// The one entry into the character component: the view of `characterType` (140 wide, `height`
// high) showing `flowType`, keyed by the character type and variant so that another type or
// variant makes a new view. `empty` gives a box of 0 × 0.
toolkit::WidgetRef buildMopiCharacterWidget(MopiCharacterBuilderOptions options);

}  // namespace app
