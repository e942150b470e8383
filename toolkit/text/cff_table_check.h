#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/text/cff_index.h"
#include "toolkit/text/font_file_span.h"

namespace toolkit {

// What the font reader runs to draw a glyph of a CFF font: its charstring and the subroutines
// the charstring may call.
struct CffOutlines {
  CffIndex charstrings;
  CffIndex globalSubrs;
  // The local subroutines of the top DICT's Private DICT.
  CffIndex localSubrs;
  // A CID-keyed font's local subroutines per font DICT, and the font DICT of each glyph; both
  // empty for other fonts.
  std::vector<CffIndex> fontDictSubrs;
  std::vector<std::uint8_t> fontDictOfGlyph;
};

// Checks a CFF table the way the font reader takes it apart: the header, the name, top DICT,
// string and global subroutine INDEXes, the top DICT's CharStrings, CharstringType and Private
// entries, the Private DICT and its Subrs, and for a CID-keyed font the FDArray with each font
// DICT's Private DICT and Subrs and the FDSelect, which must give every glyph a font DICT. The
// charset and the encoding are not read. Fails unless each lies whole inside the table, and gives
// the outlines for the charstring check.
CffOutlines checkCffTable(const FontFileSpan& cff, std::uint32_t glyphCount);

}  // namespace toolkit
