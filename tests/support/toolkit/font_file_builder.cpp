/*
 * Writes small sfnt font files byte by byte, big-endian through FontBytesWriter. Table builders
 * return bytes, FontTables keeps them by tag in insertion order, and assemble adds the table
 * directory with computed offsets. cffTable fixes every offset before it writes anything, which
 * works because each DICT number uses the 5-byte form. smallCffFont and smallTrueTypeFont put the
 * same metrics, "A" mapping and kerning pair around either kind of outline.
 */
#include "tests/support/toolkit/font_file_builder.h"

#include <algorithm>

namespace toolkit::testing {
namespace {

constexpr std::uint32_t kUnitsPerEm = 1000;
constexpr std::uint16_t kAdvance = 700;

Bytes headTable(std::uint16_t locaFormat) {
  FontBytesWriter head;
  head.u32(0x00010000).u32(0).u32(0).u32(0x5F0F3CF5).u16(0).u16(kUnitsPerEm);
  head.u32(0).u32(0).u32(0).u32(0);  // created, modified
  head.i16(0).i16(0).i16(kAdvance).i16(700);
  // The fourth value here is indexToLocFormat: 0 for short loca offsets, 1 for the long ones that
  // smallTrueTypeFont writes.
  head.u16(0).u16(8).i16(2).i16(static_cast<std::int16_t>(locaFormat)).i16(0);
  return head.result();
}

Bytes hheaTable(std::uint16_t glyphCount) {
  FontBytesWriter hhea;
  hhea.u32(0x00010000).i16(800).i16(-200).i16(0).u16(kAdvance);
  hhea.i16(0).i16(0).i16(kAdvance).i16(1).i16(0).i16(0);
  hhea.i16(0).i16(0).i16(0).i16(0).i16(0);
  hhea.u16(glyphCount);
  return hhea.result();
}

Bytes hmtxTable(std::uint16_t glyphCount) {
  FontBytesWriter hmtx;
  for (std::uint16_t i = 0; i < glyphCount; ++i) {
    hmtx.u16(kAdvance).i16(0);
  }
  return hmtx.result();
}

Bytes maxpTable(std::uint16_t glyphCount, bool trueType) {
  FontBytesWriter maxp;
  // Version 0.5 is the 6-byte form for CFF outlines; version 1.0 adds 13 fields for TrueType, 32
  // bytes in all.
  maxp.u32(trueType ? 0x00010000 : 0x00005000).u16(glyphCount);
  if (trueType) {
    for (int i = 0; i < 13; ++i) {
      maxp.u16(0);
    }
  }
  return maxp.result();
}

// One Windows Unicode record and a format 4 subtable of two segments: "A" to glyph 1, and the
// closing segment at U+FFFF.
Bytes cmapTable() {
  FontBytesWriter cmap;
  cmap.u16(0).u16(1).u16(3).u16(1).u32(12);
  cmap.u16(4).u16(32).u16(0);         // format, length, language
  cmap.u16(4).u16(4).u16(1).u16(0);   // segCountX2, searchRange, entrySelector, rangeShift
  cmap.u16(0x41).u16(0xFFFF).u16(0);  // end codes, reserved pad
  cmap.u16(0x41).u16(0xFFFF);         // start codes
  // Glyph = code + delta mod 65536: 0x41 + (1 - 0x41) = 1, and 0xFFFF + 1 wraps to glyph 0.
  cmap.i16(1 - 0x41).i16(1);          // deltas
  cmap.u16(0).u16(0);                 // range offsets
  return cmap.result();
}

// A pair adjustment (format 1) of -50 units for glyph 1 followed by glyph 1.
Bytes gposTable() {
  FontBytesWriter gpos;
  // Offsets count from their parent: the lookup list is at 10, its lookup at 14, the subtable at
  // 14 + 8 = 22, coverage at 22 + 12 = 34 and the pair set at 22 + 18 = 40, right after the 6-byte
  // coverage.
  gpos.u16(1).u16(0).u16(0).u16(0).u16(10);  // version 1.0, script and feature lists, lookups
  gpos.u16(1).u16(4);                        // lookup list: one lookup at 4
  gpos.u16(2).u16(0).u16(1).u16(8);          // lookup: pair adjustment, one subtable at 8
  gpos.u16(1).u16(12).u16(4).u16(0).u16(1).u16(18);  // subtable: coverage, formats, one pair set
  gpos.u16(1).u16(1).u16(1);                         // coverage: glyph 1
  gpos.u16(1).u16(1).i16(-50);                       // pair set: glyph 1, x advance -50
  return gpos.result();
}

}  // namespace

Bytes classKerningTable(std::uint16_t firstClassCount) {
  FontBytesWriter gpos;
  // With the same header and lookup as gposTable, the subtable starts at 22; after its 16-byte
  // header and 8 bytes of records, coverage is at 22 + 24 = 46 and the shared class definition at
  // 22 + 30 = 52.
  gpos.u16(1).u16(0).u16(0).u16(0).u16(10);
  gpos.u16(1).u16(4);
  gpos.u16(2).u16(0).u16(1).u16(8);
  // Subtable: format 2, coverage at 24, x advances, both class definitions at 30, class counts.
  gpos.u16(2).u16(24).u16(4).u16(0).u16(30).u16(30).u16(firstClassCount).u16(2);
  // Records run by first class, then by second: (0,0), (0,1), (1,0), (1,1), one x advance each.
  gpos.i16(0).i16(0).i16(0).i16(-30);       // class records: 2 x 2
  gpos.u16(1).u16(1).u16(1);                // coverage: glyph 1
  gpos.u16(2).u16(1).u16(1).u16(1).u16(1);  // class definition: glyph 1 in class 1
  return gpos.result();
}

Bytes kernTable(std::uint16_t pairCount, std::uint16_t pairsThere) {
  FontBytesWriter kern;
  kern.u16(0).u16(1);  // version, one subtable
  // The length counts the 6-byte subtable header, the 8-byte pairs header and 6 bytes per written
  // pair; nPairs says pairCount even when fewer pairs are written.
  kern.u16(0).u16(14 + 6 * pairsThere).u16(1).u16(pairCount).u16(6).u16(0).u16(0);
  for (std::uint16_t i = 0; i < pairsThere; ++i) {
    kern.u16(1).u16(1 + i).i16(-40);
  }
  return kern.result();
}

namespace {

Bytes dictNumber(std::uint32_t value) {
  FontBytesWriter number;
  // Always the 5-byte form, operator 29 and a 32-bit value, so a DICT's size does not depend on
  // the numbers in it.
  number.u8(29).u32(value);
  return number.result();
}

Bytes append(Bytes bytes, const Bytes& more) {
  bytes.insert(bytes.end(), more.begin(), more.end());
  return bytes;
}

// A Private DICT that points at local subroutines right after it, or an empty one.
Bytes privateDict(const std::vector<Bytes>& localSubrs) {
  if (localSubrs.empty()) {
    return {};
  }
  // Its own size: the number (5 bytes) and the operator.
  return append(dictNumber(6), {19});
}

}  // namespace

FontBytesWriter& FontBytesWriter::u8(std::uint32_t value) {
  _bytes.push_back(static_cast<std::uint8_t>(value));
  return *this;
}

FontBytesWriter& FontBytesWriter::u16(std::uint32_t value) {
  return u8(value >> 8).u8(value);
}

FontBytesWriter& FontBytesWriter::u32(std::uint32_t value) {
  return u16(value >> 16).u16(value);
}

FontBytesWriter& FontBytesWriter::bytes(const Bytes& more) {
  _bytes.insert(_bytes.end(), more.begin(), more.end());
  return *this;
}

void putBigEndian(Bytes& bytes, std::size_t at, std::uint32_t value, int size) {
  for (int i = size - 1; i >= 0; --i) {
    // Fills from the last byte back, keeping the low `size` bytes: 0x0102 over size 2 puts 0x01 at
    // `at` and 0x02 after it; at() throws std::out_of_range past the end.
    bytes.at(at + i) = static_cast<std::uint8_t>(value);
    value >>= 8;
  }
}

Bytes& FontTables::operator[](const std::string& tag) {
  // A linear search; a new tag goes at the end, so the file keeps the order of first use. The
  // reference lasts only until another tag is added.
  for (auto& [name, bytes] : _tables) {
    if (name == tag) {
      return bytes;
    }
  }
  return _tables.emplace_back(tag, Bytes()).second;
}

bool FontTables::contains(const std::string& tag) const {
  return std::any_of(_tables.begin(), _tables.end(),
                     [&](const auto& table) { return table.first == tag; });
}

void FontTables::remove(const std::string& tag) {
  std::erase_if(_tables, [&](const auto& table) { return table.first == tag; });
}

Bytes FontTables::assemble(std::uint32_t version) const {
  FontBytesWriter file;
  file.u32(version).u16(static_cast<std::uint32_t>(_tables.size())).u16(0).u16(0).u16(0);
  // The header is 12 bytes and each directory record 16, so with two tables the first table starts
  // at 12 + 32 = 44.
  std::uint32_t offset = 12 + 16 * static_cast<std::uint32_t>(_tables.size());
  for (const auto& [tag, bytes] : _tables) {
    // A tag must be four characters, or every record after it is shifted.
    for (const char c : tag) {
      file.u8(static_cast<std::uint8_t>(c));
    }
    file.u32(0).u32(offset).u32(static_cast<std::uint32_t>(bytes.size()));
    // The record keeps the real length, but the next offset skips padding to a multiple of 4: a
    // 5-byte table at 44 puts the next one at 52.
    offset += (static_cast<std::uint32_t>(bytes.size()) + 3) & ~3u;
  }
  for (const auto& [tag, bytes] : _tables) {
    file.bytes(bytes);
    // This padding keeps the written positions on the offsets recorded in the directory.
    while (file.size() % 4 != 0) {
      file.u8(0);
    }
  }
  return file.result();
}

Bytes cffNumber(std::int32_t value) {
  FontBytesWriter number;
  // Operator 28 and 16 bits, so values must lie in -32768 to 32767.
  number.u8(28).i16(value);
  return number.result();
}

Bytes charstring(std::initializer_list<Bytes> parts) {
  Bytes program;
  for (const Bytes& part : parts) {
    program = append(std::move(program), part);
  }
  return program;
}

Bytes cffIndex(const std::vector<Bytes>& elements) {
  FontBytesWriter index;
  index.u16(static_cast<std::uint32_t>(elements.size()));
  if (elements.empty()) {
    return index.result();
  }
  index.u8(4);
  // Offsets start at 1; one 4-byte element takes 2 + 1 + 8 + 4 = 15 bytes, as the Name INDEX does.
  std::uint32_t offset = 1;
  index.u32(offset);
  for (const Bytes& element : elements) {
    offset += static_cast<std::uint32_t>(element.size());
    index.u32(offset);
  }
  for (const Bytes& element : elements) {
    index.bytes(element);
  }
  return index.result();
}

Bytes cffTable(const CffFontParts& parts) {
  const std::uint16_t glyphCount = static_cast<std::uint16_t>(parts.charstrings.size());
  const Bytes header{1, 0, 4, 4};
  const Bytes names = cffIndex({Bytes{'T', 'e', 's', 't'}});
  const Bytes strings = cffIndex({});
  const Bytes globalSubrs = cffIndex(parts.globalSubrs);
  const Bytes charstrings = cffIndex(parts.charstrings);
  const Bytes privateBytes = privateDict(parts.localSubrs);
  const Bytes localSubrs = parts.localSubrs.empty() ? Bytes() : cffIndex(parts.localSubrs);
  // Every number of the top DICT takes 5 bytes, so its size is known before the offsets are.
  const std::size_t topDictSize = parts.cidKeyed ? 6 + 7 + 7 : 6 + 11;
  const std::size_t topDicts = header.size() + names.size();
  // A one-element Top DICT INDEX is 2 + 1 + 8 bytes before its DICT. For the triangle font that
  // gives 4 + 15 + 28 = 47, and two empty 2-byte INDEXes then put the charstrings at 51.
  const std::size_t afterTop = topDicts + 2 + 1 + 8 + topDictSize;
  const std::uint32_t charstringsAt =
      static_cast<std::uint32_t>(afterTop + strings.size() + globalSubrs.size());
  const std::uint32_t privateAt = charstringsAt + static_cast<std::uint32_t>(charstrings.size());
  const std::uint32_t afterPrivate =
      privateAt + static_cast<std::uint32_t>(privateBytes.size() + localSubrs.size());

  Bytes fontDictArray;
  Bytes fdSelect = parts.fdSelect;
  if (fdSelect.empty()) {
    FontBytesWriter select;
    select.u8(3).u16(1).u16(0).u8(0).u16(glyphCount);
    fdSelect = select.result();
  }
  Bytes topDict = append(dictNumber(charstringsAt), {17});
  if (parts.cidKeyed) {
    // A CID-keyed font moves Private into its one font DICT in the FDArray; the top DICT points at
    // FDArray (12 36) and FDSelect (12 37), which follow the local subroutines.
    const Bytes fontDict = append(
        append(dictNumber(static_cast<std::uint32_t>(privateBytes.size())), dictNumber(privateAt)),
        {18});
    fontDictArray = cffIndex({fontDict});
    const std::uint32_t fdArrayAt = afterPrivate;
    const std::uint32_t fdSelectAt = fdArrayAt + static_cast<std::uint32_t>(fontDictArray.size());
    topDict = append(append(topDict, dictNumber(fdArrayAt)), {12, 36});
    topDict = append(append(topDict, dictNumber(fdSelectAt)), {12, 37});
  } else {
    topDict =
        append(append(append(topDict, dictNumber(static_cast<std::uint32_t>(privateBytes.size()))),
                      dictNumber(privateAt)),
               {18});
  }
  FontBytesWriter cff;
  cff.bytes(header).bytes(names).bytes(cffIndex({topDict})).bytes(strings).bytes(globalSubrs);
  cff.bytes(charstrings).bytes(privateBytes).bytes(localSubrs);
  if (parts.cidKeyed) {
    cff.bytes(fontDictArray).bytes(fdSelect);
  }
  return cff.result();
}

CffFontParts triangleCffParts() {
  CffFontParts parts;
  // Glyph 0 is just endchar; glyph 1 moves to (50, 0), draws lines by (300, 700) and (300, -700)
  // and ends, the same triangle as the TrueType glyph.
  parts.charstrings = {
      charstring({{0x0E}}),
      charstring({cffNumber(50),
                  cffNumber(0),
                  {0x15},
                  cffNumber(300),
                  cffNumber(700),
                  cffNumber(300),
                  cffNumber(-700),
                  {0x05, 0x0E}}),
  };
  return parts;
}

FontTables smallCffFont(const CffFontParts& parts) {
  const std::uint16_t glyphCount = static_cast<std::uint16_t>(parts.charstrings.size());
  FontTables tables;
  // Added in ascending tag order, which assemble keeps in the directory.
  tables["CFF "] = cffTable(parts);
  tables["GPOS"] = gposTable();
  tables["cmap"] = cmapTable();
  tables["head"] = headTable(0);
  tables["hhea"] = hheaTable(glyphCount);
  tables["hmtx"] = hmtxTable(glyphCount);
  tables["maxp"] = maxpTable(glyphCount, false);
  return tables;
}

Bytes simpleGlyph(const std::vector<std::tuple<int, int, bool>>& points) {
  FontBytesWriter glyph;
  glyph.i16(1).i16(0).i16(0).i16(0).i16(0);
  glyph.u16(static_cast<std::uint32_t>(points.size() - 1)).u16(0);
  for (const auto& [x, y, onCurve] : points) {
    // Only the on-curve bit is set, so every coordinate is a signed 16-bit delta: (50,0),
    // (350,700), (650,0) give x 50, 300, 300 and y 0, 700, -700.
    glyph.u8(onCurve ? 1 : 0);
  }
  for (const int axis : {0, 1}) {
    int previous = 0;
    for (const auto& [x, y, onCurve] : points) {
      const int value = axis == 0 ? x : y;
      glyph.i16(value - previous);
      previous = value;
    }
  }
  return glyph.result();
}

Bytes compositeGlyph(const std::vector<Component>& components) {
  FontBytesWriter glyph;
  glyph.i16(-1).i16(0).i16(0).i16(0).i16(0);
  for (std::size_t i = 0; i < components.size(); ++i) {
    const Component& component = components[i];
    std::uint16_t flags = 0x0001 | 0x0002;  // word arguments that are offsets
    // 0x0008 adds one F2Dot14 scale, where 0x4000 is 1.0; 0x0020, set on all but the last
    // component, says another one follows.
    if (component.scale) {
      flags |= 0x0008;
    }
    if (i + 1 < components.size()) {
      flags |= 0x0020;
    }
    glyph.u16(flags).u16(component.glyph).i16(component.x).i16(component.y);
    if (component.scale) {
      glyph.i16(*component.scale);
    }
  }
  return glyph.result();
}

std::vector<Bytes> triangleTrueTypeGlyphs() {
  return {Bytes(), simpleGlyph({{50, 0, true}, {350, 700, true}, {650, 0, true}})};
}

FontTables smallTrueTypeFont(const std::vector<Bytes>& glyphs) {
  const std::uint16_t glyphCount = static_cast<std::uint16_t>(glyphs.size());
  FontBytesWriter glyf;
  FontBytesWriter loca;
  for (const Bytes& glyph : glyphs) {
    // Each offset is written before its glyph, and one after the loop closes the last, glyphCount
    // + 1 in all: the triangle fonts get 0, 0, 29.
    loca.u32(static_cast<std::uint32_t>(glyf.size()));
    glyf.bytes(glyph);
  }
  loca.u32(static_cast<std::uint32_t>(glyf.size()));
  FontTables tables;
  tables["GPOS"] = gposTable();
  tables["cmap"] = cmapTable();
  tables["glyf"] = glyf.result();
  tables["head"] = headTable(1);
  tables["hhea"] = hheaTable(glyphCount);
  tables["hmtx"] = hmtxTable(glyphCount);
  tables["loca"] = loca.result();
  tables["maxp"] = maxpTable(glyphCount, true);
  return tables;
}

}  // namespace toolkit::testing
