#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "toolkit/assets/asset_source.h"

namespace toolkit::testing {

// A PNG of the given size in memory, each pixel a distinct opaque colour (or `fill` when given):
// small generated sheets for loader and painter tests.
Bytes makeTestPng(int width, int height);
Bytes makeTestPng(int width, int height, const std::vector<std::uint8_t>& rgba);

// The fields of a PNG image header. The colour type is 0 grey, 2 RGB, 3 palette, 4 grey with
// alpha, 6 RGBA.
struct PngHeaderFields {
  std::uint32_t width = 1;
  std::uint32_t height = 1;
  std::uint8_t bitDepth = 8;
  std::uint8_t colourType = 6;
  bool interlaced = false;
};

// A PNG whose pixel data inflate to `inflatedBytes` zero bytes, by default exactly as many as its
// header asks for (every row unfiltered, every sample 0; a palette image gets a one-colour
// palette). Runs of zeros compress to about 1/160 of their size, so a header of millions of
// pixels, or data that inflate to far more than the header asks for, take a small file.
Bytes makeZeroPng(const PngHeaderFields& header,
                  std::optional<std::uint64_t> inflatedBytes = std::nullopt);
// The bytes a PNG's pixel data inflate to for `header`, the filter byte of every row included.
std::uint64_t pngDataBytes(const PngHeaderFields& header);
// One chunk: its length, type, data and checksum.
Bytes pngChunk(std::string_view type, const Bytes& data);

}  // namespace toolkit::testing
