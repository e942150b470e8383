/*
 * Reads a CFF DICT into entries of an operator and its operands, and then gives out counts and
 * offsets from it. read walks the bytes once: numbers pile up as operands until an operator byte
 * closes an entry. Reals are skipped and kept only as flagged placeholders. numbers later rejects
 * those placeholders, negative values and a wrong operand count, through the span's require. The
 * span is kept in the dict so that numbers can report failures against the same bytes.
 */
#include "toolkit/text/cff_dict.h"

namespace toolkit {
namespace {

// Bytes 0 through 27 are operators; the bytes above start numbers.
constexpr std::uint8_t kLastOperator = 27;
constexpr std::uint8_t kEscape = 12;
constexpr std::uint8_t kShortInteger = 28;
constexpr std::uint8_t kLongInteger = 29;
constexpr std::uint8_t kReal = 30;

// Reads the number at `at` and moves past it.
std::int64_t readInteger(const FontFileSpan& bytes, std::size_t& at) {
  const std::uint8_t b0 = bytes.u8(at);
  if (b0 == kShortInteger) {
    // The cursor moves past the prefix and the two bytes before the read, so the value is read at
    // at - 2.
    at += 3;
    return static_cast<std::int16_t>(bytes.u16(at - 2));
  }
  if (b0 == kLongInteger) {
    at += 5;
    return static_cast<std::int32_t>(bytes.u32(at - 4));
  }
  if (b0 >= 32 && b0 <= 246) {
    at += 1;
    // One-byte numbers: 32 gives -107, 139 gives 0, 246 gives 107.
    return b0 - 139;
  }
  if (b0 >= 247 && b0 <= 250) {
    at += 2;
    // 247 then 0 gives 108; 250 then 255 gives 3 * 256 + 255 + 108 = 1131.
    return (b0 - 247) * 256 + bytes.u8(at - 1) + 108;
  }
  if (b0 >= 251 && b0 <= 254) {
    at += 2;
    // 251 then 0 gives -108; 254 then 255 gives -1131.
    return -(b0 - 251) * 256 - bytes.u8(at - 1) - 108;
  }
  bytes.fail("has a DICT with a byte that is no number");
}

// A real is nibbles after its prefix byte, up to the byte that holds the end nibble 0xF.
void skipReal(const FontFileSpan& bytes, std::size_t& at) {
  for (++at;; ++at) {
    const std::uint8_t nibbles = bytes.u8(at);
    if ((nibbles & 0xF) == 0xF || (nibbles >> 4) == 0xF) {
      ++at;
      return;
    }
  }
}

}  // namespace

CffDict CffDict::read(const FontFileSpan& bytes) {
  CffDict dict;
  dict._bytes = bytes;
  std::vector<Operand> operands;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::uint8_t b0 = bytes.u8(at);
    if (b0 <= kLastOperator) {
      int op = b0;
      at += 1;
      if (b0 == kEscape) {
        // The second byte is folded into one code, so 12 followed by 7 becomes 0x107.
        op = 0x100 | bytes.u8(at);
        at += 1;
      }
      // Only the first entry of an operator is kept; a repeat's operands are dropped.
      if (!dict.contains(op)) {
        dict._entries.push_back({op, std::move(operands)});
      }
      // Clearing after the move leaves the vector empty and ready for the next entry, whether or
      // not it was moved from.
      operands.clear();
    } else if (b0 == kReal) {
      skipReal(bytes, at);
      // The value of a real is never decoded; isReal makes numbers reject it.
      operands.push_back({0, true});
    } else {
      operands.push_back({readInteger(bytes, at), false});
    }
  }
  // Operands left over with no operator mean the last entry was cut off.
  bytes.require(operands.empty(), "has a DICT that ends inside an entry");
  return dict;
}

const CffDict::Entry* CffDict::find(int op) const {
  for (const Entry& entry : _entries) {
    if (entry.op == op) {
      return &entry;
    }
  }
  return nullptr;
}

std::vector<std::uint32_t> CffDict::numbers(int op, std::size_t count) const {
  const Entry* entry = find(op);
  if (entry == nullptr) {
    return {};
  }
  // The count must match exactly: no entry gives an empty vector, but an entry with the wrong
  // count fails.
  _bytes.require(entry->operands.size() == count, "has a DICT entry with too few or many operands");
  std::vector<std::uint32_t> values;
  for (const Operand& operand : entry->operands) {
    _bytes.require(!operand.isReal && operand.value >= 0,
                   "has a DICT entry that is no count or offset");
    values.push_back(static_cast<std::uint32_t>(operand.value));
  }
  return values;
}

}  // namespace toolkit
