#pragma once

#include <functional>

#include "app/models/character_variant.h"
#include "app/models/mopi_character_type.h"
#include "app/views/characters/mopi_flow_type.h"
#include "toolkit/widgets/framework/widget.h"

namespace app {

// The one entry into the character component: the view of `characterType` (140 wide, `height`
// high) showing `flowType`, keyed by the character type and variant so that another type or
// variant makes a new view. `empty` gives a box of 0 × 0.
toolkit::WidgetRef buildMopiCharacterWidget(MopiCharacterType characterType, int flowRevision,
                                            MopiFlowType flowType, std::function<void()> onTap,
                                            std::function<void()> onWalkRequested,
                                            bool showHitRegion, double height, double speed,
                                            CharacterVariant variant);

}  // namespace app
