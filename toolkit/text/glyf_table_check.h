#pragma once

#include <cstdint>

#include "toolkit/text/font_file_span.h"

namespace toolkit {

// Checks TrueType outlines the way the font reader takes them apart: loca's offsets (in range
// and never going back), each glyph's header, a simple glyph's contour ends, flags and
// coordinates within the glyph's own bytes, and a composite glyph's components, which must be
// placed by offsets, nest at most kDeepestComponentNesting deep without containing themselves,
// and stay inside 16-bit coordinates once scaled. Fails unless drawing any glyph stays within
// the outline limits.
void checkGlyfTable(const FontFileSpan& glyf, const FontFileSpan& loca, std::uint16_t locaFormat,
                    std::uint32_t glyphCount);

}  // namespace toolkit
