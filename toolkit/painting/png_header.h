#pragma once

#include <cstdint>
#include <optional>

#include "toolkit/foundation/bytes.h"

namespace toolkit {

// What a PNG file declares about its image before any of it is decompressed.
struct PngHeader {
  std::uint32_t width = 0;
  std::uint32_t height = 0;

  std::uint64_t pixels() const { return std::uint64_t{width} * height; }
};

// The header of the PNG in `bytes`. No value unless they start with the PNG signature and every
// chunk up to the end chunk lies within them, one of them an image header: a length that points
// past the end would have the decoder reserve room for data that is not there.
std::optional<PngHeader> readPngHeader(const Bytes& bytes);

}  // namespace toolkit
