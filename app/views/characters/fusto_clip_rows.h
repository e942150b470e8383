#pragma once

#include <span>

#include "app/views/characters/clip_notation.h"

namespace app {

// Fusto's clip table as written, one row per clip in table order. Kept apart from the view so
// that the asset generator draws the sheets from the same rows the animation plays.
std::span<const ClipRow> fustoClipRows();

}  // namespace app
