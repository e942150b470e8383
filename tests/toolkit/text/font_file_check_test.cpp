/*
 * Gives FontFileCheck font files and checks that well-formed ones pass and that each damaged one
 * is refused with a problem beginning with the table at fault. Files come from the test builder's
 * small CFF and TrueType fonts, changed through a damage callback on their tables before assembly,
 * or from bytes patched into an assembled file. expectRefused also requires Font::fromBytes to
 * throw FormatError on every refused file, so the check and the loader refuse the same files.
 * Several limits are shown from both sides by a nearby file that passes: 100 lookups of 100
 * kerning subtables, and composites eight deep.
 */
#include "toolkit/text/font_file_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/toolkit/font_file_builder.h"
#include "toolkit/assets/asset_source.h"
#include "toolkit/foundation/errors.h"
#include "toolkit/text/font.h"

namespace toolkit {
namespace {

using testing::CffFontParts;
using testing::cffNumber;
using testing::charstring;
using testing::Component;
using testing::FontBytesWriter;
using testing::FontTables;
using testing::kOpenTypeCff;
using testing::kTrueType;
using testing::putBigEndian;

// Places of the small CFF font's CFF table: the name INDEX's offset size, the top DICT INDEX's
// second offset, and the numbers of the top DICT (CharStrings, then Private's size and offset).
constexpr std::size_t kNameOffsetSize = 6;
// number() in the CFF test overwrites four bytes at each of these places in the small font's CFF
// table.
constexpr std::size_t kTopDictEndOffset = 26;
constexpr std::size_t kCharStringsNumber = 31;
constexpr std::size_t kPrivateOffsetNumber = 42;

// The small CFF font's cmap: the subtable's place, and in it the rangeShift and the first range
// offset.
constexpr std::size_t kCmapSubtable = 12;

// A font file that is checked, and the table its problem must name.
struct DamagedFont {
  // Goes into each failure message so the failing case can be told apart.
  std::string name;
  Bytes bytes;
  // The exact text the problem must start with, before its colon; "font" stands for the file as a
  // whole.
  std::string table;
};

// With no damage this is the well-formed CFF font the passing cases use; damage changes tables
// before assemble() lays out the file.
Bytes cffFont(const std::function<void(FontTables&)>& damage = {},
              const CffFontParts& parts = testing::triangleCffParts()) {
  FontTables tables = testing::smallCffFont(parts);
  if (damage) {
    damage(tables);
  }
  return tables.assemble(kOpenTypeCff);
}

// Only glyph 1's charstring changes; the rest of the font is built as usual.
Bytes cffFontWithGlyph(Bytes program) {
  CffFontParts parts = testing::triangleCffParts();
  parts.charstrings[1] = std::move(program);
  return cffFont({}, parts);
}

Bytes trueTypeFont(const std::vector<Bytes>& glyphs,
                   const std::function<void(FontTables&)>& damage = {}) {
  FontTables tables = testing::smallTrueTypeFont(glyphs);
  if (damage) {
    damage(tables);
  }
  return tables.assemble(kTrueType);
}

// Reads size bytes starting at at, first byte highest: bytes 01 02 03 04 give 0x01020304. at()
// throws rather than reading past the end.
std::uint32_t bigEndian(const Bytes& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = 0; i < size; ++i) {
    value = (value << 8) | bytes.at(at + i);
  }
  return value;
}

// The directory entry of `tag` in a file the builder assembled.
std::size_t directoryEntry(const Bytes& file, const std::string& tag) {
  // The table directory follows the 12-byte offset table in 16-byte entries whose first four bytes
  // are the tag; the scan stops when no whole entry is left and throws if the tag is absent.
  for (std::size_t entry = 12; entry + 16 <= file.size(); entry += 16) {
    if (std::string(file.begin() + entry, file.begin() + entry + 4) == tag) {
      return entry;
    }
  }
  throw std::runtime_error("no table " + tag);
}

Bytes withDirectoryField(Bytes file, const std::string& tag, std::size_t field,
                         std::uint32_t value) {
  // Field 8 of an entry is the table's offset and field 12 its length; the change is made to a
  // copy of the file.
  putBigEndian(file, directoryEntry(file, tag) + field, value, 4);
  return file;
}

void expectRefused(const DamagedFont& font) {
  const FontFileCheck check(font.bytes);
  ASSERT_FALSE(check.passed()) << font.name;
  // rfind from position 0 matches only at the start, so this tests for a prefix.
  EXPECT_EQ(check.problem()->rfind(font.table + ":", 0), 0u)
      << font.name << " gave " << *check.problem();
  try {
    Font::fromBytes(font.bytes);
    ADD_FAILURE() << font.name << " loaded";
  } catch (const FormatError& error) {
    EXPECT_EQ(error.message(), "Invalid font data") << font.name;
  }
}

TEST(FontFileCheck, PassesTheShippedFontAndWellFormedSmallFonts) {
  const std::optional<Bytes> shipped = readFileBytes(PIMLET_TEST_FONT_PATH);
  ASSERT_TRUE(shipped.has_value());
  CffFontParts cid = testing::triangleCffParts();
  cid.cidKeyed = true;
  const std::vector<std::pair<std::string, Bytes>> fonts = {
      {"shipped", *shipped},
      {"CFF", cffFont()},
      {"CID-keyed CFF", cffFont({}, cid)},
      {"TrueType", trueTypeFont(testing::triangleTrueTypeGlyphs())},
  };
  for (const auto& [name, bytes] : fonts) {
    const FontFileCheck check(bytes);
    // value_or("") lets the message print even when a passing font has no problem.
    EXPECT_TRUE(check.passed()) << name << ": " << check.problem().value_or("");
  }
}

TEST(FontFileCheck, TellsWhereTheCffTableLies) {
  const std::optional<Bytes> shipped = readFileBytes(PIMLET_TEST_FONT_PATH);
  ASSERT_TRUE(shipped.has_value());
  const FontFileCheck check(*shipped);
  ASSERT_TRUE(check.cffTable().has_value());
  const std::size_t entry = directoryEntry(*shipped, "CFF ");
  // The reported place must equal the CFF table's directory fields 8 and 12; a TrueType font has
  // no CFF table and reports none.
  EXPECT_EQ(check.cffTable()->offset, bigEndian(*shipped, entry + 8, 4));
  EXPECT_EQ(check.cffTable()->length, bigEndian(*shipped, entry + 12, 4));
  EXPECT_FALSE(FontFileCheck(trueTypeFont(testing::triangleTrueTypeGlyphs())).cffTable());
}

TEST(FontFileCheck, RefusesAFileCutShort) {
  const std::optional<Bytes> shipped = readFileBytes(PIMLET_TEST_FONT_PATH);
  ASSERT_TRUE(shipped.has_value());
  // 11 bytes is one short of the offset table; every cut is a problem of the font as a whole.
  for (const std::size_t length : {std::size_t{0}, std::size_t{11}, std::size_t{100},
                                   shipped->size() / 2, shipped->size() - 200}) {
    const Bytes cut(shipped->begin(), shipped->begin() + static_cast<std::ptrdiff_t>(length));
    expectRefused({"cut at " + std::to_string(length), cut, "font"});
  }
}

TEST(FontFileCheck, RefusesDamagedTablesOfTheFontAsAWhole) {
  const Bytes good = cffFont();
  Bytes collection = good;
  putBigEndian(collection, 0, 0x74746366, 4);  // "ttcf"
  // Fields written: head's unitsPerEm at 18 and maxp's glyph count at 4; hhea's ascender at 4 and
  // metric count at 34, which resizing hhea to 34 bytes cuts off. 0xFF38 is -200 as a signed
  // 16-bit value, and 40 glyphs outnumber the metrics that hmtx holds.
  const std::vector<DamagedFont> fonts = {
      {"a font collection", collection, "font"},
      {"a table past the file's end",
       withDirectoryField(good, "head", 8, static_cast<std::uint32_t>(good.size())), "font"},
      {"a table longer than the file", withDirectoryField(good, "cmap", 12, 0x10000), "font"},
      {"no maxp", cffFont([](FontTables& t) { t.remove("maxp"); }), "maxp"},
      {"no outlines", cffFont([](FontTables& t) { t.remove("CFF "); }), "CFF "},
      {"head cut off", cffFont([](FontTables& t) { t["head"].resize(50); }), "head"},
      {"an em of 0 units", cffFont([](FontTables& t) { putBigEndian(t["head"], 18, 0, 2); }),
       "head"},
      {"an em of 20000 units",
       cffFont([](FontTables& t) { putBigEndian(t["head"], 18, 20000, 2); }), "head"},
      {"no glyphs", cffFont([](FontTables& t) { putBigEndian(t["maxp"], 4, 0, 2); }), "maxp"},
      {"hhea cut off", cffFont([](FontTables& t) { t["hhea"].resize(34); }), "hhea"},
      {"no horizontal metrics", cffFont([](FontTables& t) { putBigEndian(t["hhea"], 34, 0, 2); }),
       "hhea"},
      {"an ascender at the descender",
       cffFont([](FontTables& t) { putBigEndian(t["hhea"], 4, 0xFF38, 2); }), "hhea"},
      {"hmtx shorter than its glyphs", cffFont([](FontTables& t) { t["hmtx"].resize(6); }), "hmtx"},
      {"more glyphs than metrics",
       cffFont([](FontTables& t) { putBigEndian(t["maxp"], 4, 40, 2); }), "hmtx"},
  };
  for (const DamagedFont& font : fonts) {
    expectRefused(font);
  }
}

TEST(FontFileCheck, RefusesADamagedCharacterMap) {
  const auto cmap = [](const std::function<void(Bytes&)>& damage) {
    return cffFont([&](FontTables& t) { damage(t["cmap"]); });
  };
  // Writes a 16-bit value inside the format 4 subtable that starts at offset 12 of the cmap.
  const auto subtable = [&](std::size_t at, std::uint32_t value) {
    return cmap([=](Bytes& c) { putBigEndian(c, kCmapSubtable + at, value, 2); });
  };
  // A whole cmap: one encoding record (platform 3, encoding 10) pointing to offset 12, then a
  // format 12 subtable that declares 1000 groups of 12 bytes but holds only the first, which maps
  // 0x41 to glyph 1.
  const Bytes groups = [] {
    FontBytesWriter cmap;
    cmap.u16(0).u16(1).u16(3).u16(10).u32(12);
    cmap.u16(12).u16(0).u32(28).u32(0).u32(1000);  // format 12, length, language, 1000 groups
    cmap.u32(0x41).u32(0x41).u32(1);
    return cffFont([&](FontTables& t) { t["cmap"] = cmap.result(); });
  }();
  // In the cmap header, 8 is the subtable's offset and 4 the record's platform; in the subtable, 0
  // is the format, 6 twice the segment count, 8 the search range, 12 the range shift and 28 the
  // first segment's range offset.
  const std::vector<DamagedFont> fonts = {
      {"a subtable past the end", cmap([](Bytes& c) { putBigEndian(c, 8, 0x1000, 4); }), "cmap"},
      {"no Unicode subtable", cmap([](Bytes& c) { putBigEndian(c, 4, 1, 2); }), "cmap"},
      {"format 2", subtable(0, 2), "cmap"},
      {"too many segments", subtable(6, 0xFFFE), "cmap"},
      {"a range shift past the segments", subtable(12, 8), "cmap"},
      {"a search range past the segments", subtable(8, 16), "cmap"},
      {"glyphs of a segment past the end", subtable(28, 0x1000), "cmap"},
      {"more groups than the table holds", groups, "cmap"},
  };
  for (const DamagedFont& font : fonts) {
    expectRefused(font);
  }
}

// Every one of `lookups` lookups leads to one lookup whose `subtables` subtables are all one
// pair adjustment: a small table that the reader walks lookups x subtables times a pair.
Bytes kerningReachedManyTimes(std::uint16_t lookups, std::uint16_t subtables) {
  FontBytesWriter gpos;
  // Version 1.0, no script or feature list, and the lookup list at offset 10.
  gpos.u16(1).u16(0).u16(0).u16(0).u16(10);
  gpos.u16(lookups);
  for (std::uint16_t i = 0; i < lookups; ++i) {
    // Counted from the lookup list, 2 + 2 * lookups skips the count and every offset, so all
    // offsets lead to the one lookup that follows them.
    gpos.u16(2 + 2 * lookups);
  }
  // One lookup of type 2 with flag 0; each subtable offset, counted from the lookup, skips its 6
  // header bytes and the offsets, so all reach one subtable.
  gpos.u16(2).u16(0).u16(subtables);
  for (std::uint16_t k = 0; k < subtables; ++k) {
    gpos.u16(6 + 2 * subtables);
  }
  // Format 1 with coverage 12 bytes in, an x advance in the first value and nothing in the second,
  // and one pair set 18 bytes in.
  gpos.u16(1).u16(12).u16(4).u16(0).u16(1).u16(18);  // coverage, formats, one pair set
  gpos.u16(1).u16(1).u16(1);                         // coverage: glyph 1
  gpos.u16(1).u16(1).i16(-50);                       // pair set: glyph 1, x advance -50
  return gpos.result();
}

TEST(FontFileCheck, RefusesDamagedKerning) {
  const auto gpos = [](std::size_t at, std::uint32_t value) {
    return cffFont([=](FontTables& t) { putBigEndian(t["GPOS"], at, value, 2); });
  };
  // 300 lookups of 300 subtables walk one subtable 90,000 times; the 100 by 100 table passing
  // below walks it 10,000 times.
  const std::vector<DamagedFont> fonts = {
      {"a lookup list past the end", gpos(8, 0xFFF0), "GPOS"},
      {"a lookup past the end", gpos(12, 0xFFF0), "GPOS"},
      {"a subtable past the end", gpos(20, 0xFFF0), "GPOS"},
      {"a coverage past the end", gpos(24, 0xFFF0), "GPOS"},
      {"a coverage longer than the table", gpos(36, 0x2000), "GPOS"},
      {"more covered glyphs than pair sets", gpos(36, 2), "GPOS"},
      {"a pair set past the end", gpos(32, 0xFFF0), "GPOS"},
      {"a pair set longer than the table", gpos(40, 0x2000), "GPOS"},
      {"class records past the end",
       cffFont([](FontTables& t) { t["GPOS"] = testing::classKerningTable(300); }), "GPOS"},
      {"one subtable reached 90,000 times",
       cffFont([](FontTables& t) { t["GPOS"] = kerningReachedManyTimes(300, 300); }), "GPOS"},
      {"kern pairs past the end", cffFont([&](FontTables& t) {
         t.remove("GPOS");
         t["kern"] = testing::kernTable(100, 0);
       }),
       "kern"},
  };
  for (const DamagedFont& font : fonts) {
    expectRefused(font);
  }
  // The default class table, the 10,000-walk table and a default kern table pass, so each refusal
  // above comes from its damage alone.
  EXPECT_TRUE(FontFileCheck(cffFont([](FontTables& t) {
                t["GPOS"] = testing::classKerningTable();
              })).passed());
  EXPECT_TRUE(FontFileCheck(cffFont([](FontTables& t) {
                t["GPOS"] = kerningReachedManyTimes(100, 100);
              })).passed());
  EXPECT_TRUE(FontFileCheck(cffFont([](FontTables& t) {
                t.remove("GPOS");
                t["kern"] = testing::kernTable();
              })).passed());
}

TEST(FontFileCheck, RefusesADamagedCffTable) {
  const auto cff = [](const std::function<void(Bytes&)>& damage,
                      const CffFontParts& parts = testing::triangleCffParts()) {
    return cffFont([&](FontTables& t) { damage(t["CFF "]); }, parts);
  };
  // One local subroutine that only returns (0x0B), so the Subrs case has a Subrs INDEX whose
  // offset it can move.
  CffFontParts withSubrs = testing::triangleCffParts();
  withSubrs.localSubrs = {charstring({{0x0B}})};
  const auto number = [&](std::size_t at, std::uint32_t value) {
    return cff([=](Bytes& c) { putBigEndian(c, at, value, 4); }, withSubrs);
  };
  CffFontParts cid = testing::triangleCffParts();
  cid.cidKeyed = true;
  // A CID-keyed font with the given FDSelect bytes and nothing else changed.
  const auto fdSelect = [&](const Bytes& select) {
    CffFontParts parts = cid;
    parts.fdSelect = select;
    return cffFont({}, parts);
  };
  // Byte 0 of the CFF header is the major version and byte 2 the header size. A format 3 FDSelect
  // holds the format, a 16-bit range count, each range's 16-bit first glyph and font DICT index,
  // then a 16-bit sentinel: {3, 0 1, 0 0, 1, 0 2} is one range from glyph 0 using font DICT 1.
  const std::vector<DamagedFont> fonts = {
      {"major version 2", cff([](Bytes& c) { c[0] = 2; }), "CFF"},
      {"a header of 3 bytes", cff([](Bytes& c) { c[2] = 3; }), "CFF"},
      {"an offset size of 5", cff([](Bytes& c) { c[kNameOffsetSize] = 5; }), "CFF"},
      {"INDEX offsets that go back", number(kTopDictEndOffset, 0), "CFF"},
      {"an INDEX past the end", number(kTopDictEndOffset, 0x100000), "CFF"},
      {"CharStrings past the end", number(kCharStringsNumber, 0x100000), "CFF"},
      {"no CharStrings", number(kCharStringsNumber, 0), "CFF"},
      {"a Private DICT past the end", number(kPrivateOffsetNumber, 0x100000), "CFF"},
      {"Subrs past the end",
       cff(
           [](Bytes& c) {
             // The Private DICT's offset as the top DICT gives it; the four bytes written just
             // past that offset push its Subrs far beyond the table.
             const std::uint32_t privateAt = bigEndian(c, kPrivateOffsetNumber, 4);
             putBigEndian(c, privateAt + 1, 0x100000, 4);
           },
           withSubrs),
       "CFF"},
      {"charstrings of type 1", cff([](Bytes& c) {
         // The CharStrings entry becomes CharstringType 1 (12 6) with a number of its own.
         c[kCharStringsNumber - 1] = 139 + 1;
         // Byte 140 is the one-byte DICT encoding of 1 (the byte less 139), 12 then 6 the
         // CharstringType operator, and 139 the encoding of 0.
         c[kCharStringsNumber] = 12;
         c[kCharStringsNumber + 1] = 6;
         c[kCharStringsNumber + 2] = 139;
         c[kCharStringsNumber + 3] = 139;
       }),
       "CFF"},
      {"fewer charstrings than glyphs", cffFont([](FontTables& t) {
         // maxp claims 3 glyphs and hmtx grows by one 2-byte entry to match, so the CFF
         // charstrings are the only table that falls short.
         putBigEndian(t["maxp"], 4, 3, 2);
         t["hmtx"].resize(t["hmtx"].size() + 2);
       }),
       "CFF"},
      {"an FDSelect of format 1", fdSelect({1, 0, 0}), "CFF"},
      {"an FDSelect of a missing font DICT", fdSelect({3, 0, 1, 0, 0, 1, 0, 2}), "CFF"},
      {"an FDSelect that leaves glyph 1 out", fdSelect({3, 0, 1, 0, 0, 0, 0, 1}), "CFF"},
      {"an FDSelect that does not start at 0", fdSelect({3, 0, 1, 0, 1, 0, 0, 2}), "CFF"},
  };
  for (const DamagedFont& font : fonts) {
    expectRefused(font);
  }
}

// A subroutine call: its number, less the bias of 107 that a small INDEX has, and the operator.
Bytes call(int subroutine, std::uint8_t op = 0x0A) {
  // call(0) encodes -107, which the bias turns back into subroutine 0; 0x0A is callsubr and 0x1D
  // callgsubr.
  return charstring({cffNumber(subroutine - 107), {op}});
}

Bytes repeated(const Bytes& part, int times) {
  Bytes result;
  for (int i = 0; i < times; ++i) {
    result.insert(result.end(), part.begin(), part.end());
  }
  return result;
}

TEST(FontFileCheck, RefusesGlyphProgramsTheReaderWouldStopAtOrRunTooLong) {
  // rlineto (0x05) by 1,0 and then -1,0: two segments that end where they began.
  const Bytes line = charstring({cffNumber(1), cffNumber(0), cffNumber(-1), cffNumber(0), {0x05}});
  const auto withSubrs = [](Bytes program, std::vector<Bytes> subrs) {
    CffFontParts parts = testing::triangleCffParts();
    parts.charstrings[1] = std::move(program);
    parts.localSubrs = std::move(subrs);
    return cffFont({}, parts);
  };
  // Ten subroutines, each calling the next eight times: 8^9 calls from one.
  std::vector<Bytes> fanOut;
  for (int i = 0; i < 10; ++i) {
    // Subroutine i calls i + 1 eight times and returns, and the last only returns: one call of
    // subroutine 0 leads to 64 calls of subroutine 2 and 8^9 = 134,217,728 of subroutine 9.
    fanOut.push_back(i < 9 ? charstring({repeated(call(i + 1), 8), {0x0B}}) : Bytes{0x0B});
  }
  // Steps that draw nothing, just below a glyph's limit, in enough glyphs to pass the font's.
  CffFontParts busy = testing::triangleCffParts();
  // Subroutine 0 calls subroutine 1 1,900 times, and subroutine 1 runs ten hstem (0x01) operators
  // on 1 1 before returning, so each glyph runs 19,000 hstems.
  busy.localSubrs = {
      charstring({repeated(call(1), 1900), {0x0B}}),
      charstring({repeated(charstring({cffNumber(1), cffNumber(1), {0x01}}), 10), {0x0B}})};
  // The list grows to 140 charstrings, and each new one calls subroutine 0 and then endchar
  // (0x0E).
  busy.charstrings.resize(140, charstring({call(0), {0x0E}}));

  // 0x15 is rmoveto and 0x13 hintmask; 28 starts a number needing two more bytes; 49 numbers are
  // one past the 48-entry stack; two rlineto of 30000 reach x = 60000; 1000 calls of 12 lines draw
  // 24,000 segments.
  const std::vector<DamagedFont> fonts = {
      {"an empty program", cffFontWithGlyph({}), "CFF"},
      {"no endchar", cffFontWithGlyph(charstring({cffNumber(5), cffNumber(5), {0x15}})), "CFF"},
      {"a number cut off", cffFontWithGlyph({28, 0}), "CFF"},
      {"a reserved operator", cffFontWithGlyph({0x02, 0x0E}), "CFF"},
      {"an unknown escape", cffFontWithGlyph({0x0C, 0x00, 0x0E}), "CFF"},
      {"too few operands", cffFontWithGlyph(charstring({cffNumber(5), {0x15, 0x0E}})), "CFF"},
      {"a stack overflow", cffFontWithGlyph(charstring({repeated(cffNumber(1), 49), {0x0E}})),
       "CFF"},
      {"a hint mask past the end",
       cffFontWithGlyph(charstring({cffNumber(0), cffNumber(10), {0x01, 0x13}})), "CFF"},
      {"a return outside subroutines", cffFontWithGlyph({0x0B, 0x0E}), "CFF"},
      {"a call of a missing subroutine", cffFontWithGlyph(charstring({call(0), {0x0E}})), "CFF"},
      {"a call of a missing global subroutine",
       cffFontWithGlyph(charstring({call(3, 0x1D), {0x0E}})), "CFF"},
      {"a call of an empty subroutine", withSubrs(charstring({call(0), {0x0E}}), {Bytes{}}), "CFF"},
      {"a subroutine that calls itself",
       withSubrs(charstring({call(0), {0x0E}}), {charstring({call(0), {0x0B}})}), "CFF"},
      {"subroutines that fan out", withSubrs(charstring({call(0), {0x0E}}), fanOut), "CFF"},
      {"programs that run too long together", cffFont({}, busy), "CFF"},
      {"an outline past 16-bit coordinates",
       cffFontWithGlyph(
           charstring({repeated(charstring({cffNumber(30000), cffNumber(0), {0x05}}), 2), {0x0E}})),
       "CFF"},
      {"too many outline points",
       withSubrs(charstring({repeated(call(0), 1000), {0x0E}}),
                 {charstring({repeated(line, 12), {0x0B}})}),
       "CFF"},
  };
  for (const DamagedFont& font : fonts) {
    expectRefused(font);
  }
}

TEST(FontFileCheck, RefusesDamagedTrueTypeOutlines) {
  const Bytes triangle = testing::triangleTrueTypeGlyphs()[1];
  const auto glyphs = [](std::vector<Bytes> more) {
    more.insert(more.begin(), Bytes());
    return more;
  };
  // Four-byte loca entries for glyphs empty, triangle, triangle sit at 0, 4, 8 and 12, the last
  // marking the end of glyf.
  const auto loca = [&](std::size_t at, std::uint32_t value) {
    return trueTypeFont(glyphs({triangle, triangle}),
                        [=](FontTables& t) { putBigEndian(t["loca"], at, value, 4); });
  };
  // Byte 1 is the low byte of the contour count, and end points start at byte 10, after the glyph
  // header.
  Bytes twoContours = triangle;  // contour ends 2 and 1
  twoContours[1] = 2;
  twoContours.insert(twoContours.begin() + 10, {0, 2});
  twoContours[13] = 1;
  Bytes tooManyPoints = triangle;
  // The first contour's end point becomes 500, so the glyph claims 501 points it does not hold.
  putBigEndian(tooManyPoints, 10, 500, 2);
  const Bytes loneOffCurvePoint =
      testing::simpleGlyph({{0, 0, true}, {100, 0, true}, {0, 100, true}});
  Bytes lastLonePoint = loneOffCurvePoint;  // contours 0-1 and 2, the last off the curve
  lastLonePoint[1] = 2;
  lastLonePoint.insert(lastLonePoint.begin() + 10, {0, 1});
  lastLonePoint[18] = 0;
  // Byte 11 is the low byte of the component flags; 0x01 alone means word arguments without the
  // x-and-y bit, so they are point numbers.
  Bytes byPoints = testing::compositeGlyph({{1, 0, 0, {}}});
  byPoints[11] = 0x01;  // word arguments, not offsets
  // Glyph 1 is the triangle and each of glyphs 2 to 10 holds one component, the glyph before it,
  // so glyph 10 nests nine composites deep.
  std::vector<Bytes> chain = glyphs({triangle});
  for (std::uint16_t i = 1; i <= 9; ++i) {
    chain.push_back(testing::compositeGlyph({{i, 0, 0, {}}}));
  }
  // Glyph 3 holds 64 copies of glyph 2, which holds 64 copies of glyph 1: 4,096 components in all.
  const std::vector<Component> sixtyFour(64, Component{1, 0, 0, {}});
  std::vector<Component> sixtyFourOfTwo(64, Component{2, 0, 0, {}});
  std::vector<std::tuple<int, int, bool>> crowd;
  // 16,400 on-curve points whose x alternates between 0 and 1, all in one simple glyph.
  for (int i = 0; i < 16400; ++i) {
    crowd.emplace_back(i % 2, 0, true);
  }

  // Offset 50 of head is the loca format, where 2 is neither short nor long; a loca of 8 bytes
  // lacks the third entry for two glyphs; a 4-byte glyph is shorter than a glyph header.
  const std::vector<DamagedFont> fonts = {
      {"loca offsets that go back", loca(12, 10), "loca"},
      {"a loca offset past glyf", loca(12, 0x1000), "loca"},
      {"loca shorter than its glyphs",
       trueTypeFont(glyphs({triangle}), [](FontTables& t) { t["loca"].resize(8); }), "loca"},
      {"a loca format of 2",
       trueTypeFont(glyphs({triangle}), [](FontTables& t) { putBigEndian(t["head"], 50, 2, 2); }),
       "loca"},
      {"a cut-off glyph header", trueTypeFont(glyphs({Bytes{0, 1, 0, 0}})), "glyf"},
      {"contour ends that go back", trueTypeFont(glyphs({twoContours})), "glyf"},
      {"points past the glyph's end", trueTypeFont(glyphs({tooManyPoints})), "glyf"},
      {"coordinates past the glyph's end",
       trueTypeFont(glyphs({Bytes(triangle.begin(), triangle.end() - 1)})), "glyf"},
      {"a last contour of one off-curve point", trueTypeFont(glyphs({lastLonePoint})), "glyf"},
      {"too many points", trueTypeFont(glyphs({testing::simpleGlyph(crowd)})), "glyf"},
      {"a component placed by points", trueTypeFont(glyphs({triangle, byPoints})), "glyf"},
      {"a glyph that contains itself",
       trueTypeFont(glyphs({testing::compositeGlyph({{1, 0, 0, {}}})})), "glyf"},
      {"glyphs that contain each other",
       trueTypeFont(glyphs(
           {testing::compositeGlyph({{2, 0, 0, {}}}), testing::compositeGlyph({{1, 0, 0, {}}})})),
       "glyf"},
      {"components nested nine deep", trueTypeFont(chain), "glyf"},
      {"too many components",
       trueTypeFont(glyphs(
           {Bytes(), testing::compositeGlyph(sixtyFour), testing::compositeGlyph(sixtyFourOfTwo)})),
       "glyf"},
      {"a component scaled past 16-bit coordinates",
       trueTypeFont(glyphs({triangle, testing::compositeGlyph({{1, 32000, 0, 0x7FFF}})})), "glyf"},
  };
  for (const DamagedFont& font : fonts) {
    expectRefused(font);
  }
  chain.pop_back();
  // Dropping glyph 10 leaves the chain eight deep, and that passes.
  EXPECT_TRUE(FontFileCheck(trueTypeFont(chain)).passed()) << "eight deep";
}

}  // namespace
}  // namespace toolkit
