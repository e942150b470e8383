/*
 * Finds a PNG's declared width and height without decoding. After matching the eight-byte
 * signature it walks the chunks in order, reading each one's big-endian length and four-letter
 * type, and stops at the end chunk.
 */
#include "toolkit/painting/png_header.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace toolkit {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Length and type before a chunk's data, its checksum after.
constexpr std::size_t kChunkFrame = 12;
constexpr std::size_t kImageHeaderLength = 13;

std::uint32_t bigEndian32(const std::uint8_t* at) {
  return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) |
         std::uint32_t{at[3]};
}

std::string_view chunkType(const std::uint8_t* chunk) {
  return {reinterpret_cast<const char*>(chunk + 4), 4};
}

}  // namespace

std::optional<PngHeader> readPngHeader(const Bytes& bytes) {
  if (bytes.size() < kSignature.size() ||
      !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
    return std::nullopt;
  }
  std::optional<PngHeader> header;
  std::size_t at = kSignature.size();
  while (bytes.size() - at >= kChunkFrame) {
    const std::uint8_t* chunk = bytes.data() + at;
    const std::uint32_t length = bigEndian32(chunk);
    // Written as a subtraction so a huge length cannot overflow. With 50 bytes and a chunk at 8,
    // lengths up to 30 fit.
    if (length > bytes.size() - at - kChunkFrame) {
      return std::nullopt;
    }
    const std::string_view type = chunkType(chunk);
    if (type == "IEND") {
      return header;
    }
    // Only the first image header of exactly 13 bytes counts; later ones, or ones of another
    // length, are skipped.
    if (type == "IHDR" && !header && length == kImageHeaderLength) {
      header = PngHeader{bigEndian32(chunk + 8), bigEndian32(chunk + 12)};
    }
    at += kChunkFrame + length;
  }
  // Bytes that run out before an end chunk give no header.
  return std::nullopt;
}

}  // namespace toolkit
