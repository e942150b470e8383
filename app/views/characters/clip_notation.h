#pragma once

#include <span>
#include <string_view>

#include "app/core/animations/sprite_clip.h"

namespace app {

// The notation in which the characters' clip tables are written: a span is its entries in display
// order, separated by commas; "f x h" (written "fxh") is frame f held for h ticks, and "a-bxh" is
// the frames a, a+1, ..., b in turn, each held for h ticks (b > a). So "5-7x3, 8x32" is the frames
// 5, 6, 7, 8 with the holds 3, 3, 3, 32. Raises a format error naming the text that does not
// follow it.
FrameSpanRef parseFrameSpan(std::string_view text);

// One clip of a table as written: empty text for a span the clip lacks.
struct ClipRow {
  std::string_view name;
  std::string_view intro;
  std::string_view loop;
  std::string_view outro;
};

// Expands the rows, in their order, into a table. A row without a loop, or a name given twice,
// raises a format error.
ClipTableRef makeClipTable(std::span<const ClipRow> rows);

}  // namespace app
