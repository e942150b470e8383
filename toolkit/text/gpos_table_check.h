#pragma once

#include "toolkit/text/font_file_span.h"

namespace toolkit {

// Checks what the font reader reads of a GPOS table for kerning: the lookup list, and in each
// pair adjustment lookup every subtable with its coverage, its pair sets (format 1) or its class
// definitions and class records (format 2). Every offset must lead inside the table, and every
// coverage index must have a pair set.
void checkGposTable(const FontFileSpan& gpos);

}  // namespace toolkit
