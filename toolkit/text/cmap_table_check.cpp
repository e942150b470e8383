#include "toolkit/text/cmap_table_check.h"

#include <algorithm>
#include <optional>

namespace toolkit {
namespace {

constexpr std::uint16_t kUnicodePlatform = 0;
constexpr std::uint16_t kWindowsPlatform = 3;
constexpr std::uint16_t kWindowsUnicodeBmp = 1;
constexpr std::uint16_t kWindowsUnicodeFull = 10;

bool isUnicode(std::uint16_t platform, std::uint16_t encoding) {
  return platform == kUnicodePlatform ||
         (platform == kWindowsPlatform &&
          (encoding == kWindowsUnicodeBmp || encoding == kWindowsUnicodeFull));
}

// Code point c below the length field less 6 reads the byte at 6 + c.
void checkByteEncoding(const FontFileSpan& subtable) {
  subtable.require(subtable.holds(0, subtable.u16(2)), "has a byte encoding longer than the table");
}

// Code points from `first` read one glyph each from the array at 10.
void checkTrimmedMapping(const FontFileSpan& subtable) {
  const std::uint64_t count = subtable.u16(8);
  subtable.require(subtable.holds(10, 2 * count), "has a trimmed mapping longer than the table");
}

void checkGroups(const FontFileSpan& subtable) {
  const std::uint64_t groups = subtable.u32(12);
  subtable.require(subtable.holds(16, 12 * groups), "holds fewer groups than it counts");
}

// The reader's binary search starts at the rangeShift'th end code and moves down by halves of
// searchRange, entrySelector times, so it stays inside the segments only if the three agree with
// the segment count; the glyph of a segment with a range offset is read from that offset on.
void checkSegmentMapping(const FontFileSpan& subtable) {
  const std::uint32_t segments = subtable.u16(6) >> 1;
  const std::uint32_t searchRange = subtable.u16(8) >> 1;
  const std::uint32_t entrySelector = subtable.u16(10);
  const std::uint32_t rangeShift = subtable.u16(12) >> 1;
  subtable.require(segments > 0, "has no segments");
  subtable.require(
      rangeShift + std::max<std::uint32_t>(searchRange, 1) <= segments && entrySelector <= 16,
      "has search values that lead outside its segments");
  const std::uint64_t ends = 14;
  const std::uint64_t starts = ends + 2 * segments + 2;
  const std::uint64_t rangeOffsets = starts + 4 * segments;
  subtable.require(subtable.holds(0, rangeOffsets + 2 * segments), "has cut-off segments");
  for (std::uint32_t i = 0; i < segments; ++i) {
    const std::uint16_t start = subtable.u16(starts + 2 * i);
    const std::uint16_t end = subtable.u16(ends + 2 * i);
    const std::uint64_t rangeOffsetAt = rangeOffsets + 2 * i;
    const std::uint16_t rangeOffset = subtable.u16(rangeOffsetAt);
    if (rangeOffset == 0 || start > end) {
      continue;
    }
    subtable.require(subtable.holds(rangeOffsetAt + rangeOffset + 2 * (end - start), 2),
                     "has a segment whose glyphs lie past the table's end");
  }
}

}  // namespace

void checkCmapTable(const FontFileSpan& cmap) {
  const std::uint16_t records = cmap.u16(2);
  std::optional<std::uint32_t> chosen;
  for (std::uint32_t i = 0; i < records; ++i) {
    const std::uint64_t record = 4 + 8 * std::uint64_t{i};
    if (isUnicode(cmap.u16(record), cmap.u16(record + 2))) {
      chosen = cmap.u32(record + 4);
    }
  }
  cmap.require(chosen.has_value(), "maps no Unicode");
  const FontFileSpan subtable = cmap.from(*chosen);
  switch (subtable.u16(0)) {
    case 0:
      checkByteEncoding(subtable);
      return;
    case 4:
      checkSegmentMapping(subtable);
      return;
    case 6:
      checkTrimmedMapping(subtable);
      return;
    case 12:
    case 13:
      checkGroups(subtable);
      return;
    default:
      cmap.fail("maps code points in a format the reader does not know");
  }
}

}  // namespace toolkit
