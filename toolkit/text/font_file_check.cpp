#include "toolkit/text/font_file_check.h"

#include <algorithm>

#include "toolkit/foundation/errors.h"
#include "toolkit/text/cff_table_check.h"
#include "toolkit/text/charstring_check.h"
#include "toolkit/text/cmap_table_check.h"
#include "toolkit/text/font_file_span.h"
#include "toolkit/text/glyf_table_check.h"
#include "toolkit/text/gpos_table_check.h"

namespace toolkit {
namespace {

// The reader's offsets are 32-bit integers with sums of two of them, so a file stays well
// below 2 GiB.
constexpr std::size_t kLargestFile = std::size_t{1} << 30;
constexpr std::uint16_t kFewestUnitsPerEm = 16;
constexpr std::uint16_t kMostUnitsPerEm = 16384;

constexpr std::uint32_t tag(const char (&name)[5]) {
  return (std::uint32_t(std::uint8_t(name[0])) << 24) |
         (std::uint32_t(std::uint8_t(name[1])) << 16) |
         (std::uint32_t(std::uint8_t(name[2])) << 8) | std::uint32_t(std::uint8_t(name[3]));
}

// The tables as the reader finds them: the first entry with a tag, and none at offset 0, which
// the reader takes for a missing table.
class TableDirectory {
 public:
  explicit TableDirectory(const FontFileSpan& file) : _file(file) {
    const std::uint32_t version = file.u32(0);
    file.require(version == 0x00010000 || version == tag("OTTO") || version == tag("true"),
                 "is no single TrueType or OpenType font");
    _count = file.u16(4);
    file.require(file.holds(12, std::uint64_t{16} * _count), "has a cut-off table directory");
    for (std::uint32_t i = 0; i < _count; ++i) {
      (void)entry(i, "table directory");
    }
  }

  std::optional<FontFileSpan> find(const char (&name)[5]) const {
    for (std::uint32_t i = 0; i < _count; ++i) {
      if (_file.u32(12 + 16 * i) == tag(name)) {
        if (_file.u32(12 + 16 * i + 8) == 0) {
          return std::nullopt;
        }
        return entry(i, name);
      }
    }
    return std::nullopt;
  }

  FontFileSpan require(const char (&name)[5]) const {
    const std::optional<FontFileSpan> table = find(name);
    if (!table) {
      FontFileSpan(std::span<const std::uint8_t>(), name).fail("is missing");
    }
    return *table;
  }

 private:
  FontFileSpan entry(std::uint32_t i, const char* name) const {
    const std::uint64_t record = 12 + std::uint64_t{16} * i;
    const std::uint32_t offset = _file.u32(record + 8);
    const std::uint32_t length = _file.u32(record + 12);
    _file.require(_file.holds(offset, length), "has a table that reaches past the file's end");
    return _file.part(offset, length, name);
  }

  FontFileSpan _file;
  std::uint32_t _count = 0;
};

struct FontHeader {
  std::uint16_t locaFormat = 0;
  std::uint32_t glyphCount = 0;
};

FontHeader checkHeadAndMaxp(const TableDirectory& tables) {
  const FontFileSpan head = tables.require("head");
  head.require(head.size() >= 54, "is cut off");
  const std::uint16_t unitsPerEm = head.u16(18);
  head.require(unitsPerEm >= kFewestUnitsPerEm && unitsPerEm <= kMostUnitsPerEm,
               "has an em size outside 16 to 16384 units");
  const FontFileSpan maxp = tables.require("maxp");
  const std::uint32_t glyphCount = maxp.u16(4);
  maxp.require(glyphCount > 0, "counts no glyph");
  return {head.u16(50), glyphCount};
}

void checkHorizontalMetrics(const TableDirectory& tables, std::uint32_t glyphCount) {
  const FontFileSpan hhea = tables.require("hhea");
  hhea.require(hhea.size() >= 36, "is cut off");
  // Layout shares a line's height out in the proportion of ascent to descent.
  hhea.require(hhea.i16(4) > hhea.i16(6), "has no height between its descender and ascender");
  const std::uint32_t longMetrics = hhea.u16(34);
  hhea.require(longMetrics > 0, "counts no horizontal metrics");
  // Glyphs past the long metrics share the last advance and have a side bearing each.
  const std::uint64_t needed = std::uint64_t{4} * std::min(longMetrics, glyphCount) +
                               std::uint64_t{2} * (glyphCount - std::min(longMetrics, glyphCount));
  const FontFileSpan hmtx = tables.require("hmtx");
  hmtx.require(hmtx.holds(0, needed), "holds fewer metrics than the font has glyphs");
}

// The reader looks at the first subtable only, and only when it is a horizontal one.
void checkKernTable(const FontFileSpan& kern) {
  if (kern.u16(2) == 0 || kern.u16(8) != 1) {
    return;
  }
  const std::uint64_t pairs = kern.u16(10);
  kern.require(kern.holds(18, 6 * pairs), "holds fewer pairs than it counts");
}

}  // namespace

FontFileCheck::FontFileCheck(std::span<const std::uint8_t> bytes) {
  try {
    check(bytes);
  } catch (const FormatError& error) {
    _problem = error.message();
    _cffTable.reset();
  }
}

void FontFileCheck::check(std::span<const std::uint8_t> bytes) {
  const FontFileSpan file(bytes, "font");
  file.require(bytes.size() < kLargestFile, "is larger than 1 GiB");
  const TableDirectory tables(file);
  const FontHeader header = checkHeadAndMaxp(tables);
  checkHorizontalMetrics(tables, header.glyphCount);
  checkCmapTable(tables.require("cmap"));
  if (const auto kern = tables.find("kern")) {
    checkKernTable(*kern);
  }
  if (const auto gpos = tables.find("GPOS")) {
    checkGposTable(*gpos);
  }
  // The reader draws TrueType outlines when the font has them, whatever else it holds.
  if (const auto glyf = tables.find("glyf")) {
    checkGlyfTable(*glyf, tables.require("loca"), header.locaFormat, header.glyphCount);
    return;
  }
  const FontFileSpan cff = tables.require("CFF ");
  checkCharstrings(checkCffTable(cff, header.glyphCount), header.glyphCount);
  _cffTable = FontTableRange{static_cast<std::uint32_t>(cff.offsetIn(file)),
                             static_cast<std::uint32_t>(cff.size())};
}

}  // namespace toolkit
