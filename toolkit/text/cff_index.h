#pragma once

#include <cstdint>

#include "toolkit/text/font_file_span.h"

namespace toolkit {

// An INDEX of a CFF table: a count, an offset size and count + 1 offsets to the elements. Made
// only for an INDEX that lies inside the table with offsets that start at 1 and never go back, so
// each element lies inside too.
class CffIndex {
 public:
  // An INDEX with no elements, for a structure the font leaves out.
  CffIndex() = default;
  // The INDEX at `offset` of the CFF table `cff`; fails unless it is whole.
  static CffIndex read(const FontFileSpan& cff, std::uint64_t offset);

  std::uint32_t count() const { return _count; }
  // The offset in the table just past the INDEX.
  std::uint64_t end() const { return _end; }
  FontFileSpan element(std::uint32_t i) const;

 private:
  std::uint32_t offset(std::uint32_t i) const;

  FontFileSpan _cff;
  std::uint64_t _offsets = 0;
  std::uint64_t _dataBase = 0;  // the byte before the first element: offsets count from 1
  std::uint64_t _end = 0;
  std::uint32_t _count = 0;
  std::uint32_t _offsetSize = 0;
};

}  // namespace toolkit
