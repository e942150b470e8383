#pragma once

#include <cstdint>

namespace toolkit {

// What drawing one glyph may cost the font reader: the points of its outline (each takes memory,
// and the rasteriser an edge or a curve) and, for TrueType, the glyphs it takes its components
// from and how deep those nest. A text font's most complex glyph needs a small part of each; a
// font beyond them is refused as damaged.
inline constexpr std::uint32_t kMostOutlineVertices = 16384;
inline constexpr std::uint32_t kMostComponentVisits = 4096;
inline constexpr int kDeepestComponentNesting = 8;

// Outline coordinates are 16-bit in the rasteriser; one outside would not be drawn where it lies.
inline constexpr float kFarthestCoordinate = 32767;

}  // namespace toolkit
