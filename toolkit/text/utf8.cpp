/*
 * Decodes and encodes UTF-8 by hand. decodeUtf8 classifies the lead byte with describeLeadByte,
 * which gives the sequence length, the lead's payload bits and the allowed range of the first
 * continuation byte; every later continuation byte must lie in 80..BF. On failure it returns
 * U+FFFD together with the bytes read so far, so a caller always moves on by at least one byte.
 * appendUtf8 goes the other way, replacing values UTF-8 cannot carry before it encodes.
 */
#include "toolkit/text/utf8.h"

#include <cstdint>

#include "toolkit/foundation/errors.h"

namespace toolkit {
namespace {

// What a lead byte announces: the sequence length, the bits it contributes, and the range its
// first continuation byte must lie in. Narrowing that range is what rules out overlong forms
// (E0, F0), surrogates (ED) and values past U+10FFFF (F4).
struct LeadByte {
  std::size_t length;
  char32_t bits;
  std::uint8_t secondLow;
  std::uint8_t secondHigh;
};

constexpr std::uint8_t kContinuationLow = 0x80;
constexpr std::uint8_t kContinuationHigh = 0xBF;

bool describeLeadByte(std::uint8_t byte, LeadByte& lead) {
  // C0 and C1 are left out because they could only begin overlong two-byte forms of values below
  // 0x80.
  if (byte >= 0xC2 && byte <= 0xDF) {
    lead = {2, byte & 0x1Fu, kContinuationLow, kContinuationHigh};
  } else if (byte == 0xE0) {
    lead = {3, byte & 0x0Fu, 0xA0, kContinuationHigh};
  } else if (byte == 0xED) {
    lead = {3, byte & 0x0Fu, kContinuationLow, 0x9F};
  } else if (byte >= 0xE1 && byte <= 0xEF) {
    lead = {3, byte & 0x0Fu, kContinuationLow, kContinuationHigh};
  } else if (byte == 0xF0) {
    lead = {4, byte & 0x07u, 0x90, kContinuationHigh};
  } else if (byte >= 0xF1 && byte <= 0xF3) {
    lead = {4, byte & 0x07u, kContinuationLow, kContinuationHigh};
  } else if (byte == 0xF4) {
    lead = {4, byte & 0x07u, kContinuationLow, 0x8F};
  } else {
    return false;
  }
  return true;
}

}  // namespace

Utf8CodePoint decodeUtf8(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) {
    throw RangeError("Offset " + std::to_string(offset) + " is outside a text of " +
                     std::to_string(text.size()) + " bytes");
  }
  const auto first = static_cast<std::uint8_t>(text[offset]);
  if (first < 0x80) {
    return {first, 1};
  }
  LeadByte lead;
  if (!describeLeadByte(first, lead)) {
    return {kReplacementCharacter, 1};
  }
  char32_t value = lead.bits;
  for (std::size_t index = 1; index < lead.length; ++index) {
    // A sequence cut off by the end of the text becomes one U+FFFD over its valid prefix: E2 82 as
    // the last two bytes gives length 2.
    if (offset + index >= text.size()) {
      return {kReplacementCharacter, index};
    }
    const auto byte = static_cast<std::uint8_t>(text[offset + index]);
    const auto low = index == 1 ? lead.secondLow : kContinuationLow;
    const auto high = index == 1 ? lead.secondHigh : kContinuationHigh;
    // The offending byte is not consumed, so it is decoded again as the start of the next code
    // point.
    if (byte < low || byte > high) {
      return {kReplacementCharacter, index};
    }
    // Example: F0 9F 98 80 builds 0, then 0x1F, then 0x7D8, then 0x1F600.
    value = (value << 6) | (byte & 0x3Fu);
  }
  return {value, lead.length};
}

void appendUtf8(std::string& text, char32_t codePoint) {
  if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) {
    codePoint = kReplacementCharacter;
  }
  // Each value is narrowed to a char; the masks above keep it within one byte.
  const auto put = [&text](char32_t byte) { text.push_back(static_cast<char>(byte)); };
  if (codePoint < 0x80) {
    put(codePoint);
  } else if (codePoint < 0x800) {
    put(0xC0 | (codePoint >> 6));
    put(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    put(0xE0 | (codePoint >> 12));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  } else {
    // Past this branch the value is at most 0x10FFFF, so the lead byte is at most F4.
    put(0xF0 | (codePoint >> 18));
    put(0x80 | ((codePoint >> 12) & 0x3F));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  }
}

}  // namespace toolkit
