/*
 * Reads the header of a CFF INDEX and gives its elements as spans. read checks the count, the
 * offset size, that the first offset is 1, that offsets never decrease, and that the data ends
 * inside the table; element then slices between consecutive offsets. Offsets count from one, so
 * _dataBase is the byte just before the data. For example, with a count of 2, an offset size of 1
 * and the INDEX at 0, the offsets sit at 3 to 5 and _dataBase is 5. Offsets 1, 4 and 6 give
 * elements at 6 (3 bytes) and 9 (2 bytes), and _end is 11.
 */
#include "toolkit/text/cff_index.h"

namespace toolkit {

CffIndex CffIndex::read(const FontFileSpan& cff, std::uint64_t offset) {
  CffIndex index;
  index._cff = cff;
  index._count = cff.u16(offset);
  // An empty INDEX is only its two-byte count, with no offset size or offsets.
  if (index._count == 0) {
    index._end = offset + 2;
    return index;
  }
  index._offsetSize = cff.u8(offset + 2);
  cff.require(index._offsetSize >= 1 && index._offsetSize <= 4,
              "has an INDEX with an offset size outside 1 to 4");
  index._offsets = offset + 3;
  // The offset bytes are reckoned in 64 bits, so count + 1 times the size cannot overflow.
  cff.require(cff.holds(index._offsets, std::uint64_t{index._count + 1} * index._offsetSize),
              "has an INDEX with cut-off offsets");
  index._dataBase = index._offsets + std::uint64_t{index._count + 1} * index._offsetSize - 1;
  cff.require(index.offset(0) == 1, "has an INDEX whose first offset is not 1");
  for (std::uint32_t i = 1; i <= index._count; ++i) {
    cff.require(index.offset(i) >= index.offset(i - 1), "has an INDEX whose offsets go back");
  }
  index._end = index._dataBase + index.offset(index._count);
  cff.require(index._end <= cff.size(), "has an INDEX that reaches past the table's end");
  return index;
}

std::uint32_t CffIndex::offset(std::uint32_t i) const {
  std::uint32_t value = 0;
  const std::uint64_t at = _offsets + std::uint64_t{i} * _offsetSize;
  for (std::uint32_t k = 0; k < _offsetSize; ++k) {
    // Offsets are big-endian, of _offsetSize bytes each.
    value = (value << 8) | _cff.u8(at + k);
  }
  return value;
}

FontFileSpan CffIndex::element(std::uint32_t i) const {
  _cff.require(i < _count, "has an INDEX with fewer elements than needed");
  const std::uint32_t start = offset(i);
  // offset(i + 1) exists because the INDEX holds count + 1 offsets, and read has checked that it
  // is not below offset(i).
  return _cff.part(_dataBase + start, offset(i + 1) - start);
}

}  // namespace toolkit
