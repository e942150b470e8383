#include "toolkit/text/gpos_table_check.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace toolkit {
namespace {

constexpr std::uint16_t kPairAdjustment = 2;
// The one value layout the reader takes kerning from: an x advance for the first glyph only.
constexpr std::uint16_t kXAdvanceOnly = 4;
// Offsets may lead many lookups to one lookup and many subtables to one subtable, and the reader
// walks every one of them for each pair of glyphs: a bound on the subtables, coverage ranges and
// pair sets keeps both the check and every kerning lookup short. Far above a text font's.
constexpr std::uint64_t kMostKerningVisits = 1 << 16;

// Counts the structures a check walks, and refuses the table past the bound.
class KerningVisits {
 public:
  explicit KerningVisits(const FontFileSpan& gpos) : _gpos(gpos) {}
  void add(std::uint64_t count) {
    _count += count;
    _gpos.require(_count <= kMostKerningVisits, "has too many kerning subtables");
  }

 private:
  const FontFileSpan& _gpos;
  std::uint64_t _count = 0;
};

// The largest coverage index the table can give, or none for a format the reader skips.
std::optional<std::uint32_t> checkCoverage(const FontFileSpan& coverage, KerningVisits& visits) {
  const std::uint16_t format = coverage.u16(0);
  if (format == 1) {
    const std::uint32_t count = coverage.u16(2);
    coverage.require(coverage.holds(4, 2 * std::uint64_t{count}), "has a cut-off coverage");
    return count == 0 ? std::nullopt : std::optional<std::uint32_t>(count - 1);
  }
  if (format == 2) {
    const std::uint32_t count = coverage.u16(2);
    coverage.require(coverage.holds(4, 6 * std::uint64_t{count}), "has a cut-off coverage");
    visits.add(count);
    std::optional<std::uint32_t> largest;
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint64_t range = 4 + 6 * std::uint64_t{i};
      const std::uint16_t first = coverage.u16(range);
      const std::uint16_t last = coverage.u16(range + 2);
      if (first <= last) {
        largest =
            std::max(largest.value_or(0), std::uint32_t{coverage.u16(range + 4)} + last - first);
      }
    }
    return largest;
  }
  return std::nullopt;
}

void checkClassDefinition(const FontFileSpan& classes) {
  const std::uint16_t format = classes.u16(0);
  if (format == 1) {
    classes.require(classes.holds(6, 2 * std::uint64_t{classes.u16(4)}),
                    "has a cut-off class definition");
  } else if (format == 2) {
    classes.require(classes.holds(4, 6 * std::uint64_t{classes.u16(2)}),
                    "has a cut-off class definition");
  }
}

// The reader reads the pair set of a coverage index before it compares the index with the
// count, so every index the coverage can give needs one.
void checkPairSets(const FontFileSpan& subtable, std::optional<std::uint32_t> largestIndex,
                   KerningVisits& visits) {
  const std::uint32_t sets = subtable.u16(8);
  visits.add(sets);
  subtable.require(!largestIndex || *largestIndex < sets,
                   "covers more glyphs than it has pair sets");
  for (std::uint32_t i = 0; i < sets; ++i) {
    const FontFileSpan set = subtable.from(subtable.u16(10 + 2 * std::uint64_t{i}));
    set.require(set.holds(2, 4 * std::uint64_t{set.u16(0)}), "has a cut-off pair set");
  }
}

void checkClassPairs(const FontFileSpan& subtable) {
  checkClassDefinition(subtable.from(subtable.u16(8)));
  checkClassDefinition(subtable.from(subtable.u16(10)));
  const std::uint64_t records = std::uint64_t{subtable.u16(12)} * subtable.u16(14);
  subtable.require(subtable.holds(16, 2 * records), "has cut-off class records");
}

void checkPairAdjustment(const FontFileSpan& subtable, KerningVisits& visits) {
  visits.add(1);
  const std::uint16_t format = subtable.u16(0);
  // The coverage is read before the format is looked at.
  const std::optional<std::uint32_t> largestIndex =
      checkCoverage(subtable.from(subtable.u16(2)), visits);
  if (format != 1 && format != 2) {
    return;
  }
  if (subtable.u16(4) != kXAdvanceOnly || subtable.u16(6) != 0) {
    return;
  }
  if (format == 1) {
    checkPairSets(subtable, largestIndex, visits);
  } else {
    checkClassPairs(subtable);
  }
}

}  // namespace

void checkGposTable(const FontFileSpan& gpos) {
  // The reader takes kerning from version 1.0 only.
  if (gpos.u16(0) != 1 || gpos.u16(2) != 0) {
    return;
  }
  KerningVisits visits(gpos);
  const FontFileSpan lookups = gpos.from(gpos.u16(8));
  const std::uint16_t lookupCount = lookups.u16(0);
  for (std::uint32_t i = 0; i < lookupCount; ++i) {
    const FontFileSpan lookup = lookups.from(lookups.u16(2 + 2 * std::uint64_t{i}));
    const std::uint16_t type = lookup.u16(0);
    const std::uint16_t subtableCount = lookup.u16(4);
    if (type != kPairAdjustment) {
      continue;
    }
    for (std::uint32_t k = 0; k < subtableCount; ++k) {
      checkPairAdjustment(lookup.from(lookup.u16(6 + 2 * std::uint64_t{k})), visits);
    }
  }
}

}  // namespace toolkit
