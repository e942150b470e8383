#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace toolkit {

// Where a table lies in a font file, in bytes from the file's start.
struct FontTableRange {
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
};

// Walks every structure of a font file that the font reader follows, before the reader sees the
// file: the table directory, head, hhea, maxp, hmtx, cmap (the subtable the reader maps with),
// kern, the pair adjustments of GPOS, and the outlines (CFF with every glyph's charstring run as
// the reader runs it, or TrueType's loca and glyf). A file passes when every offset and length
// the reader will follow leads inside its table, every format is one the reader knows, and
// drawing any glyph has a bounded cost.
class FontFileCheck {
 public:
  explicit FontFileCheck(std::span<const std::uint8_t> bytes);

  bool passed() const { return !_problem.has_value(); }
  // The first damage found, as "<table>: <what is wrong>"; none when the file passed.
  const std::optional<std::string>& problem() const { return _problem; }
  // The CFF table of a file that passed with CFF outlines; none for TrueType outlines.
  const std::optional<FontTableRange>& cffTable() const { return _cffTable; }

 private:
  void check(std::span<const std::uint8_t> bytes);

  std::optional<std::string> _problem;
  std::optional<FontTableRange> _cffTable;
};

}  // namespace toolkit
