#pragma once

#include "toolkit/text/font_file_span.h"

namespace toolkit {

// Checks the cmap table's encoding records and the one subtable the font reader maps code points
// with: the last record for Unicode (platform 0, or platform 3 with encoding 1 or 10). The
// subtable must be in format 0, 4, 6, 12 or 13, and every lookup the reader can make in it must
// stay inside the table.
void checkCmapTable(const FontFileSpan& cmap);

}  // namespace toolkit
