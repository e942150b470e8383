#pragma once

#include <functional>

#include "app/views/characters/mopi_flow_type.h"
#include "app/views/characters/mopi_widget.h"
#include "toolkit/widgets/framework/key.h"

namespace app {

// What every character view is given by the character builder.
struct MopiCharacterOptions {
  toolkit::KeyRef key;
  double width = 140;
  double height = 210;
  MopiFit fit = MopiFit::contain;
  bool showHitRegion = false;
  std::string initialClip = "default";
  double speed = 1.0;
  MopiFlowType flowType = MopiFlowType::defaultIdleZimby;
  int flowRevision = 0;
  std::function<void()> onWalkRequested;
  std::function<void()> onTap;
};

// The tap box: the central 70 % of the view's width and the lower 70 % of its height.
inline constexpr double kTapBoxFraction = 0.7;

}  // namespace app
