#pragma once

#include "toolkit/text/font_file_span.h"

namespace toolkit {

// Checks what the font reader reads of a GPOS table for kerning: the lookup list, and in each
// pair adjustment lookup every subtable with its coverage, its pair sets (format 1) or its class
// definitions and class records (format 2). Every offset must lead inside the table, every
// coverage index must have a pair set, and the subtables, coverage ranges and pair sets walked,
// counted as often as offsets lead to them, stay within a bound.
void checkGposTable(const FontFileSpan& gpos);

}  // namespace toolkit
