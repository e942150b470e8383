#pragma once

#include "cell_canvas.h"
#include "placement.h"
#include "pose.h"

namespace asset_generator {

enum class ExtraLayer { behind, inFront };

// The pose's extras of one layer: speed lines go behind the character, everything else in front.
void paintExtras(CellCanvas& canvas, const Pose& pose, const Placement& placement,
                 ExtraLayer layer);

}  // namespace asset_generator
