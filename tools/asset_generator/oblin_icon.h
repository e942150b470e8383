#pragma once

#include "cell_canvas.h"

namespace asset_generator {

// Oblin's head in sunglasses, drawn afresh at `size` x `size` pixels so the outline stays one
// pixel wide at every size.
CellCanvas paintOblinIcon(int size);

}  // namespace asset_generator
