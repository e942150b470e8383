/*
 * Builds PNG bytes for tests: makeTestPng encodes RGBA pixels through the toolkit's encoder, with
 * the two-argument form generating an opaque gradient, and makeZeroPng writes a file by hand. That
 * file is the signature, IHDR from the given fields, a one-entry PLTE for colour type 3, one IDAT
 * and IEND, each framed by pngChunk with its length and CRC. The IDAT is a zlib stream of zero
 * bytes written directly with deflate's fixed codes, as many as pngDataBytes computes for the
 * header unless a count is given.
 */
#include "tests/support/toolkit/png_fixture.h"

#include <array>

#include "toolkit/painting/rgba_png_encoder.h"

namespace toolkit::testing {
namespace {

void appendBigEndian32(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) {
      // This is the reflected CRC-32 that PNG uses; 0u - (crc & 1u) is all ones only when the low
      // bit is set, so the polynomial is applied only then.
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
  }
  return ~crc;
}

// Deflate's bits, filled from the lowest bit of each byte up.
class BitWriter {
 public:
  explicit BitWriter(Bytes& out) : _out(out) {}
  void bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
      bit((value >> i) & 1u);
    }
  }
  // A Huffman code goes in from its highest bit down.
  void code(std::uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) {
      bit((code >> i) & 1u);
    }
  }

 private:
  void bit(std::uint32_t value) {
    if (_used == 0) {
      _out.push_back(0);
    }
    // Bits fill each byte from bit 0 up, and a new byte is started after every 8 bits.
    _out.back() = static_cast<std::uint8_t>(_out.back() | (value << _used));
    _used = (_used + 1) % 8;
  }
  Bytes& _out;
  int _used = 0;
};

// A zlib stream of `count` zero bytes: one block of the fixed codes, a literal zero and then
// copies of 258 bytes from one byte back.
Bytes zlibZeros(std::uint64_t count) {
  Bytes out = {0x78, 0x01};
  BitWriter writer(out);
  writer.bits(1, 1);  // the last block
  writer.bits(1, 2);  // fixed codes
  constexpr std::uint32_t kLiteralZero = 0x30;
  // In deflate's fixed codes, literal 0 is the 8-bit code 0x30 and length 258, symbol 285, is the
  // 8-bit code 0xC5; distance code 0 means distance 1.
  constexpr std::uint32_t kLength258 = 0xC5;
  std::uint64_t left = count;
  // The first zero must be a literal, since a copy needs a byte behind it.
  if (left > 0) {
    writer.code(kLiteralZero, 8);
    --left;
  }
  for (; left >= 258; left -= 258) {
    writer.code(kLength258, 8);
    writer.code(0, 5);  // distance 1
  }
  // For 600 zeros: one literal, two copies for 516 bytes, then 83 literals.
  for (; left > 0; --left) {
    writer.code(kLiteralZero, 8);
  }
  writer.code(0, 7);  // end of block
  // Adler-32 of zeros: the sum of ones, the sum of those sums.
  appendBigEndian32(out, static_cast<std::uint32_t>((count % 65521) << 16 | 1));
  return out;
}

int samplesPerPixel(std::uint8_t colourType) {
  switch (colourType) {
    case 2:
      return 3;
    case 4:
      return 2;
    case 6:
      return 4;
    default:
      return 1;
  }
}

// Each row is one filter byte plus its bits rounded up to bytes, so 3 RGB pixels of depth 8 give 1
// + 9 = 10 bytes; an empty image or pass has no rows at all.
std::uint64_t rowsOfBytes(std::uint64_t width, std::uint64_t height, const PngHeaderFields& h) {
  if (width == 0 || height == 0) {
    return 0;
  }
  const std::uint64_t rowBits = width * samplesPerPixel(h.colourType) * h.bitDepth;
  return height * (1 + (rowBits + 7) / 8);
}

}  // namespace

Bytes makeTestPng(int width, int height, const std::vector<std::uint8_t>& rgba) {
  return encodeRgbaPng(width, height, rgba);
}

Bytes makeTestPng(int width, int height) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      auto* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 7);
      p[1] = static_cast<std::uint8_t>(y * 5);
      p[2] = static_cast<std::uint8_t>((x + y) * 3);
      p[3] = 255;
    }
  }
  return makeTestPng(width, height, rgba);
}

std::uint64_t pngDataBytes(const PngHeaderFields& header) {
  if (!header.interlaced) {
    return rowsOfBytes(header.width, header.height, header);
  }
  // The seven passes of the interlaced layout, each with rows of its own.
  constexpr std::array<int, 7> kLeft = {0, 4, 0, 2, 0, 1, 0};
  constexpr std::array<int, 7> kTop = {0, 0, 4, 0, 2, 0, 1};
  constexpr std::array<int, 7> kAcross = {8, 8, 4, 4, 2, 2, 1};
  constexpr std::array<int, 7> kDown = {8, 8, 8, 4, 4, 2, 2};
  std::uint64_t total = 0;
  for (std::size_t pass = 0; pass < kLeft.size(); ++pass) {
    // A pass's width counts the columns from its start at its step: width 5 in the second pass,
    // from column 4 every 8, gives (5 - 4 + 7) / 8 = 1.
    const std::uint64_t width =
        header.width > static_cast<std::uint32_t>(kLeft[pass])
            ? (header.width - kLeft[pass] + kAcross[pass] - 1) / kAcross[pass]
            : 0;
    const std::uint64_t height = header.height > static_cast<std::uint32_t>(kTop[pass])
                                     ? (header.height - kTop[pass] + kDown[pass] - 1) / kDown[pass]
                                     : 0;
    total += rowsOfBytes(width, height, header);
  }
  return total;
}

Bytes pngChunk(std::string_view type, const Bytes& data) {
  Bytes chunk;
  chunk.reserve(12 + data.size());
  appendBigEndian32(chunk, static_cast<std::uint32_t>(data.size()));
  chunk.insert(chunk.end(), type.begin(), type.end());
  chunk.insert(chunk.end(), data.begin(), data.end());
  // The CRC covers type and data but not the length.
  appendBigEndian32(chunk, crc32(chunk.data() + 4, chunk.size() - 4));
  return chunk;
}

Bytes makeZeroPng(const PngHeaderFields& header, std::optional<std::uint64_t> inflatedBytes) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const auto append = [&png](const Bytes& chunk) {
    png.insert(png.end(), chunk.begin(), chunk.end());
  };
  Bytes fields;
  appendBigEndian32(fields, header.width);
  appendBigEndian32(fields, header.height);
  fields.insert(fields.end(), {header.bitDepth, header.colourType, 0, 0,
                               static_cast<std::uint8_t>(header.interlaced ? 1 : 0)});
  append(pngChunk("IHDR", fields));
  if (header.colourType == 3) {
    append(pngChunk("PLTE", {0x20, 0x40, 0x60}));
  }
  // A given inflatedBytes replaces the size the header calls for, so the zero stream can be made
  // too short or too long.
  append(pngChunk("IDAT", zlibZeros(inflatedBytes.value_or(pngDataBytes(header)))));
  append(pngChunk("IEND", {}));
  return png;
}

}  // namespace toolkit::testing
