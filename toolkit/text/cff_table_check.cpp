/*
 * Walks a CFF table in the order the font reader parses it and returns the INDEXes its glyph
 * programs use. checkCffTable reads the header, then the name, top DICT, string and global
 * subroutine INDEXes back to back, each starting at the end() of the one before, and takes its
 * entries from the first top DICT only. From that DICT it follows CharStrings, the Private DICT's
 * Subrs through readLocalSubrs and, for a CID-keyed font, readCidFontDicts, which reads each
 * FDArray font DICT's Subrs and then the FDSelect. An offset or length outside the table fails
 * through the span's require.
 */
#include "toolkit/text/cff_table_check.h"

#include "toolkit/text/cff_dict.h"

namespace toolkit {
namespace {

constexpr int kCharStrings = 17;
constexpr int kPrivate = 18;
constexpr int kSubrs = 19;
constexpr int kCharstringType = 0x100 | 6;
constexpr int kFdArray = 0x100 | 36;
constexpr int kFdSelect = 0x100 | 37;

// A Private DICT's local subroutines; none when the DICT or its Subrs entry is missing or 0, as
// the reader takes it.
CffIndex readLocalSubrs(const FontFileSpan& cff, const CffDict& fontDict) {
  // Private holds two numbers: the DICT's size first, then its offset from the table's start.
  const std::vector<std::uint32_t> location = fontDict.numbers(kPrivate, 2);
  if (location.empty() || location[0] == 0 || location[1] == 0) {
    return {};
  }
  const std::uint32_t size = location[0];
  const std::uint32_t offset = location[1];
  // The Private DICT's bounds are checked before part() cuts it out.
  cff.require(cff.holds(offset, size), "has a Private DICT past the table's end");
  const std::vector<std::uint32_t> subrs = CffDict::read(cff.part(offset, size)).numbers(kSubrs, 1);
  if (subrs.empty() || subrs[0] == 0) {
    return {};
  }
  // Subrs counts from the Private DICT's own start, so a Private DICT at 1000 with Subrs 40 puts
  // the INDEX at 1040; the sum is taken in 64 bits so that it cannot wrap.
  return CffIndex::read(cff, std::uint64_t{offset} + subrs[0]);
}

std::vector<std::uint8_t> readFdSelect(const FontFileSpan& select, std::uint32_t glyphCount,
                                       std::uint32_t fontDictCount) {
  std::vector<std::uint8_t> fontDicts(glyphCount);
  const std::uint8_t format = select.u8(0);
  // Format 0 holds one font DICT byte per glyph, starting at byte 1.
  if (format == 0) {
    for (std::uint32_t glyph = 0; glyph < glyphCount; ++glyph) {
      fontDicts[glyph] = select.u8(1 + glyph);
    }
  } else if (format == 3) {
    // Format 3 holds a range count at byte 1, then 3-byte ranges of a first glyph (u16) and a font
    // DICT (u8), closed by a sentinel glyph. With 2 ranges, the firsts lie at 3 and 6, the font
    // DICTs at 5 and 8 and the sentinel at 9, so each range ends at the u16 that follows its font
    // DICT.
    const std::uint32_t ranges = select.u16(1);
    std::uint32_t first = select.u16(3);
    select.require(first == 0, "has an FDSelect that leaves out the first glyphs");
    // The loop stops once the ranges reach glyphCount, so ranges and a sentinel past it are never
    // read.
    for (std::uint32_t i = 0; i < ranges && first < glyphCount; ++i) {
      const std::uint8_t fontDict = select.u8(5 + 3 * std::uint64_t{i});
      const std::uint32_t next = select.u16(6 + 3 * std::uint64_t{i});
      select.require(next > first, "has an FDSelect whose ranges go back");
      for (std::uint32_t glyph = first; glyph < next && glyph < glyphCount; ++glyph) {
        fontDicts[glyph] = fontDict;
      }
      first = next;
    }
    select.require(first >= glyphCount, "has an FDSelect that leaves glyphs out");
  } else {
    select.fail("has an FDSelect in a format the reader does not know");
  }
  // Every entry is checked against the FDArray count, so fontDictSubrs can be indexed by any
  // glyph's font DICT.
  for (const std::uint8_t fontDict : fontDicts) {
    select.require(fontDict < fontDictCount, "selects a font DICT it does not have");
  }
  return fontDicts;
}

void readCidFontDicts(const FontFileSpan& cff, const CffDict& topDict, std::uint32_t glyphCount,
                      CffOutlines& outlines) {
  const std::vector<std::uint32_t> fdArray = topDict.numbers(kFdArray, 1);
  // Without an FDArray the font is not CID-keyed, and both vectors stay empty.
  if (fdArray.empty() || fdArray[0] == 0) {
    return;
  }
  const std::vector<std::uint32_t> fdSelect = topDict.numbers(kFdSelect, 1);
  cff.require(!fdSelect.empty() && fdSelect[0] != 0, "has an FDArray without an FDSelect");
  const CffIndex fontDicts = CffIndex::read(cff, fdArray[0]);
  cff.require(fontDicts.count() > 0, "has an empty FDArray");
  for (std::uint32_t i = 0; i < fontDicts.count(); ++i) {
    // The subroutines are pushed in FDArray order, so the value FDSelect gives a glyph indexes its
    // own subroutines.
    outlines.fontDictSubrs.push_back(readLocalSubrs(cff, CffDict::read(fontDicts.element(i))));
  }
  outlines.fontDictOfGlyph = readFdSelect(cff.from(fdSelect[0]), glyphCount, fontDicts.count());
}

}  // namespace

CffOutlines checkCffTable(const FontFileSpan& table, std::uint32_t glyphCount) {
  const FontFileSpan cff = table.part(0, table.size(), "CFF");
  // Byte 0 is the major version and byte 2 the header size; at 4 or more, the name INDEX cannot
  // start inside the four header bytes read here.
  cff.require(cff.u8(0) == 1, "has a major version other than 1");
  const std::uint8_t headerSize = cff.u8(2);
  cff.require(headerSize >= 4, "has a header shorter than 4 bytes");
  const CffIndex names = CffIndex::read(cff, headerSize);
  // Each INDEX starts where the one before it ends.
  const CffIndex topDicts = CffIndex::read(cff, names.end());
  cff.require(topDicts.count() > 0, "has no top DICT");
  const CffIndex strings = CffIndex::read(cff, topDicts.end());
  CffOutlines outlines;
  outlines.globalSubrs = CffIndex::read(cff, strings.end());

  // Only the first top DICT is used.
  const CffDict topDict = CffDict::read(topDicts.element(0));
  const std::vector<std::uint32_t> type = topDict.numbers(kCharstringType, 1);
  // A missing CharstringType entry is accepted, as is type 2.
  cff.require(type.empty() || type[0] == 2, "has charstrings of a type other than 2");
  const std::vector<std::uint32_t> charStrings = topDict.numbers(kCharStrings, 1);
  cff.require(!charStrings.empty() && charStrings[0] != 0, "has no CharStrings");
  outlines.charstrings = CffIndex::read(cff, charStrings[0]);
  // There must be at least one charstring per glyph, so checkCharstrings can take element(glyph)
  // for every glyph below glyphCount.
  cff.require(outlines.charstrings.count() >= glyphCount, "has fewer charstrings than glyphs");
  outlines.localSubrs = readLocalSubrs(cff, topDict);
  readCidFontDicts(cff, topDict, glyphCount, outlines);
  return outlines;
}

}  // namespace toolkit
