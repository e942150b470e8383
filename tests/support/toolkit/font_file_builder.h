#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "toolkit/foundation/bytes.h"

namespace toolkit::testing {

// Big-endian bytes as font files hold them.
class FontBytesWriter {
 public:
  FontBytesWriter& u8(std::uint32_t value);
  FontBytesWriter& u16(std::uint32_t value);
  FontBytesWriter& i16(std::int32_t value) { return u16(static_cast<std::uint16_t>(value)); }
  FontBytesWriter& u32(std::uint32_t value);
  FontBytesWriter& bytes(const Bytes& more);
  FontBytesWriter& bytes(std::initializer_list<std::uint8_t> more) { return bytes(Bytes(more)); }

  std::size_t size() const { return _bytes.size(); }
  const Bytes& result() const { return _bytes; }

 private:
  Bytes _bytes;
};

// Writes `value` big-endian over `size` bytes at `at`.
void putBigEndian(Bytes& bytes, std::size_t at, std::uint32_t value, int size);

// The sfnt versions of a font with CFF outlines and of one with TrueType outlines.
constexpr std::uint32_t kOpenTypeCff = 0x4F54544F;  // "OTTO"
constexpr std::uint32_t kTrueType = 0x00010000;

// The tables of a font file by tag, in the order they go into the file.
class FontTables {
 public:
  // The table, made empty when it is not there yet.
  Bytes& operator[](const std::string& tag);
  bool contains(const std::string& tag) const;
  void remove(const std::string& tag);
  // The file: the table directory (sfnt version `version`) and the tables, each 4-byte aligned.
  Bytes assemble(std::uint32_t version) const;

 private:
  std::vector<std::pair<std::string, Bytes>> _tables;
};

// The CFF parts of a small font: a charstring per glyph, the global and the local subroutines
// and, for a CID-keyed font, the FDSelect that the top DICT points at (its one font DICT holds
// the local subroutines).
struct CffFontParts {
  std::vector<Bytes> charstrings;
  std::vector<Bytes> globalSubrs;
  std::vector<Bytes> localSubrs;
  bool cidKeyed = false;
  Bytes fdSelect;  // for a CID-keyed font; empty: format 3 with every glyph in font DICT 0
};

// A Type 2 charstring number (shortint form) and operators.
Bytes cffNumber(std::int32_t value);
Bytes charstring(std::initializer_list<Bytes> parts);
// An INDEX of `elements` with 4-byte offsets.
Bytes cffIndex(const std::vector<Bytes>& elements);

// The glyphs of the small fonts: .notdef without outline and a triangle 600 units wide and 700
// high for "A", U+0041, which is glyph 1.
CffFontParts triangleCffParts();
std::vector<Bytes> triangleTrueTypeGlyphs();

// A small, well-formed OpenType font with these CFF outlines: head, hhea, maxp, hmtx, cmap
// (format 4, "A" to glyph 1), GPOS (a pair adjustment of -50 units between "A" and "A") and CFF.
// Its em is 1000 units.
FontTables smallCffFont(const CffFontParts& parts = triangleCffParts());
// The same tables around TrueType outlines in glyf with a long-format loca, one glyph each.
FontTables smallTrueTypeFont(const std::vector<Bytes>& glyphs = triangleTrueTypeGlyphs());

// A GPOS table of one pair adjustment in class format: glyph 1 is in class 1 on both sides, and
// the pair of classes 1 and 1 moves the second glyph by -30 units. The first side has
// `firstClassCount` classes (records for 2 are there).
Bytes classKerningTable(std::uint16_t firstClassCount = 2);

// A kern table of one horizontal subtable whose pairs table says it holds `pairCount` pairs; the
// first, if any, is glyph 1 followed by glyph 1, kerned by -40 units.
Bytes kernTable(std::uint16_t pairCount = 1, std::uint16_t pairsThere = 1);

// The CFF table of these parts alone.
Bytes cffTable(const CffFontParts& parts);
// A simple TrueType glyph of one contour through points given as absolute (x, y, onCurve).
Bytes simpleGlyph(const std::vector<std::tuple<int, int, bool>>& points);
// A composite TrueType glyph: each component glyph placed at (x, y) with 16-bit offsets, and
// optionally a scale (F2Dot14 raw value).
struct Component {
  std::uint16_t glyph = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::optional<std::int16_t> scale;
};
Bytes compositeGlyph(const std::vector<Component>& components);

}  // namespace toolkit::testing
