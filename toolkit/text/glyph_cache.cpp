/*
 * Rasterises each glyph the first time it is asked for and keeps the mask, keyed by glyph and
 * size.
 */
#include "toolkit/text/glyph_cache.h"

#include <cmath>

#include "toolkit/text/font.h"

namespace toolkit {

const AlphaMask& GlyphCache::mask(const Font& font, int glyph, double pixelSize) {
  // 12 px and 12.004 px both round to 768 and share one mask.
  const std::pair<int, std::int64_t> key{glyph, std::llround(pixelSize * 64)};
  auto found = _masks.find(key);
  if (found != _masks.end()) {
    return found->second;
  }
  return _masks.emplace(key, font.rasterize(glyph, pixelSize)).first->second;
}

}  // namespace toolkit
