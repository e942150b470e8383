#pragma once

#include <cstdint>

#include "toolkit/text/cff_table_check.h"

namespace toolkit {

// Runs the Type 2 charstring of every glyph below `glyphCount` the way the font reader's
// interpreter runs it: the same operators, operand stack, hint mask lengths, subroutine biases
// and nesting limit. Fails unless each one reaches endchar without an error the interpreter would
// stop at, within a bounded number of steps (nested subroutine calls let a few bytes run for
// hours), with at most kMostOutlineVertices points, all inside 16-bit coordinates.
void checkCharstrings(const CffOutlines& outlines, std::uint32_t glyphCount);

}  // namespace toolkit
