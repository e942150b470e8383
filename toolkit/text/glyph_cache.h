#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "toolkit/painting/alpha_mask.h"

namespace toolkit {

class Font;

// The rasterised glyphs of one font, per glyph and pixel size (sizes that differ by less than
// 1/64 px share an entry). Entries live as long as the cache: a UI draws a handful of sizes.
class GlyphCache {
 public:
  const AlphaMask& mask(const Font& font, int glyph, double pixelSize);
  std::size_t size() const { return _masks.size(); }

 private:
  std::map<std::pair<int, std::int64_t>, AlphaMask> _masks;
};

}  // namespace toolkit
