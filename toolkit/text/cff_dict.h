#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolkit/text/font_file_span.h"

namespace toolkit {

// A DICT of a CFF table: operators, each after its operands. Made only from a DICT whose every
// entry is whole and whose numbers are ones a DICT may hold, so that it reads the same however it
// is taken apart. Two-byte operators (12 x) are 0x100 | x.
class CffDict {
 public:
  static CffDict read(const FontFileSpan& bytes);

  bool contains(int op) const { return find(op) != nullptr; }
  // The operands of the first entry of `op`, which must be `count` whole numbers of at least 0;
  // none when the DICT has no such entry.
  std::vector<std::uint32_t> numbers(int op, std::size_t count) const;

 private:
  struct Operand {
    std::int64_t value = 0;
    bool isReal = false;
  };
  struct Entry {
    int op = 0;
    std::vector<Operand> operands;
  };

  const Entry* find(int op) const;

  FontFileSpan _bytes;
  std::vector<Entry> _entries;
};

}  // namespace toolkit
