#include "toolkit/text/font.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "toolkit/foundation/errors.h"
#include "toolkit/text/font_file_check.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace toolkit {
namespace {

// Beyond this a glyph would be larger than any surface the toolkit draws.
constexpr double largestPixelSize = 2048;
// A glyph's outline lies within a few em of its pen position; one far larger is a damaged
// outline, and its mask could take gigabytes.
constexpr double largestGlyphInEm = 4;
// How far the rasteriser may flatten a curve, in pixels.
constexpr float curveFlatness = 0.35f;

// The parser cuts the CFF table's buffers (charstrings, subroutines, font dicts, FDSelect) from a
// buffer it sizes at 512 MB, whatever the table's length, so its bounds checks hold against that
// size only. Cut again, as the parser cuts them, from a buffer of the table's own length, every
// buffer its charstring interpreter reads through lies inside the table.
void cutCffBuffersToTheTable(stbtt_fontinfo& info, std::uint32_t tableLength) {
  const stbtt__buf cff = stbtt__new_buf(info.cff.data, tableLength);
  stbtt__buf b = cff;
  stbtt__buf_skip(&b, 2);
  stbtt__buf_seek(&b, stbtt__buf_get8(&b));  // the header's size
  stbtt__cff_get_index(&b);                  // names
  const stbtt__buf topDicts = stbtt__cff_get_index(&b);
  stbtt__buf topDict = stbtt__cff_index_get(topDicts, 0);
  stbtt__cff_get_index(&b);  // strings
  info.gsubrs = stbtt__cff_get_index(&b);
  stbtt_uint32 charStrings = 0;
  stbtt_uint32 fdArray = 0;
  stbtt_uint32 fdSelect = 0;
  stbtt__dict_get_ints(&topDict, 17, 1, &charStrings);
  stbtt__dict_get_ints(&topDict, 0x100 | 36, 1, &fdArray);
  stbtt__dict_get_ints(&topDict, 0x100 | 37, 1, &fdSelect);
  info.subrs = stbtt__get_subrs(b, topDict);
  info.fontdicts = stbtt__new_buf(nullptr, 0);
  info.fdselect = stbtt__new_buf(nullptr, 0);
  if (fdArray != 0) {
    stbtt__buf_seek(&b, static_cast<int>(fdArray));
    info.fontdicts = stbtt__cff_get_index(&b);
    info.fdselect =
        stbtt__buf_range(&b, static_cast<int>(fdSelect), b.size - static_cast<int>(fdSelect));
  }
  stbtt__buf_seek(&b, static_cast<int>(charStrings));
  info.charstrings = stbtt__cff_get_index(&b);
  info.cff = cff;
}

struct ShapeDeleter {
  void operator()(stbtt_vertex* vertices) const { STBTT_free(vertices, nullptr); }
};
using Shape = std::unique_ptr<stbtt_vertex, ShapeDeleter>;

// The pixels an outline covers at `scale`, with y growing downwards, as the parser rounds a
// glyph's box; taken from the points themselves, so that no edge lies outside the mask.
struct PixelBox {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
};

PixelBox boxOf(const stbtt_vertex* vertices, int count, float scale) {
  int minX = std::numeric_limits<int>::max();
  int minY = std::numeric_limits<int>::max();
  int maxX = std::numeric_limits<int>::min();
  int maxY = std::numeric_limits<int>::min();
  const auto include = [&](int x, int y) {
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
  };
  for (int i = 0; i < count; ++i) {
    const stbtt_vertex& v = vertices[i];
    include(v.x, v.y);
    if (v.type == STBTT_vcurve || v.type == STBTT_vcubic) {
      include(v.cx, v.cy);
    }
    if (v.type == STBTT_vcubic) {
      include(v.cx1, v.cy1);
    }
  }
  return {STBTT_ifloor(minX * scale), STBTT_ifloor(-maxY * scale), STBTT_iceil(maxX * scale),
          STBTT_iceil(-minY * scale)};
}

}  // namespace

// The font's bytes and the parser's view of them, which points into the bytes.
struct Font::Face {
  Bytes bytes;
  stbtt_fontinfo info{};
};

Font::Font(std::unique_ptr<Face> face) : _face(std::move(face)) {}

Font::~Font() = default;

std::shared_ptr<const Font> Font::fromBytes(Bytes bytes) {
  auto face = std::make_unique<Face>();
  face->bytes = std::move(bytes);
  // The parser trusts every offset it follows; the check has followed them all first.
  const FontFileCheck check(face->bytes);
  if (!check.passed() || stbtt_InitFont(&face->info, face->bytes.data(), 0) == 0) {
    throw FormatError("Invalid font data");
  }
  if (check.cffTable()) {
    cutCffBuffersToTheTable(face->info, check.cffTable()->length);
  }
  return std::shared_ptr<const Font>(new Font(std::move(face)));
}

bool Font::hasGlyph(GlyphId glyph) const {
  return glyph >= 0 && glyph < _face->info.numGlyphs;
}

double Font::scaleFor(double fontSize) const {
  return stbtt_ScaleForMappingEmToPixels(&_face->info, static_cast<float>(fontSize));
}

GlyphId Font::glyphFor(char32_t codePoint) const {
  if (codePoint > 0x10FFFF) {
    return 0;
  }
  const GlyphId glyph = stbtt_FindGlyphIndex(&_face->info, static_cast<int>(codePoint));
  return hasGlyph(glyph) ? glyph : 0;
}

FontMetrics Font::metrics(double fontSize) const {
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
  stbtt_GetFontVMetrics(&_face->info, &ascent, &descent, &lineGap);
  const double scale = scaleFor(fontSize);
  return {ascent * scale, -descent * scale, lineGap * scale};
}

double Font::advance(GlyphId glyph, double fontSize) const {
  if (!hasGlyph(glyph)) {
    return 0;
  }
  int advanceWidth = 0;
  int leftSideBearing = 0;
  stbtt_GetGlyphHMetrics(&_face->info, glyph, &advanceWidth, &leftSideBearing);
  return advanceWidth * scaleFor(fontSize);
}

double Font::kerning(GlyphId left, GlyphId right, double fontSize) const {
  if (!hasGlyph(left) || !hasGlyph(right)) {
    return 0;
  }
  return stbtt_GetGlyphKernAdvance(&_face->info, left, right) * scaleFor(fontSize);
}

AlphaMask Font::rasterize(GlyphId glyph, double pixelSize) const {
  AlphaMask mask;
  if (!hasGlyph(glyph) || !(pixelSize > 0) || pixelSize > largestPixelSize) {
    return mask;
  }
  stbtt_vertex* vertices = nullptr;
  const int count = stbtt_GetGlyphShape(&_face->info, glyph, &vertices);
  const Shape shape(vertices);
  if (count <= 0) {
    return mask;
  }
  const float scale = static_cast<float>(scaleFor(pixelSize));
  const PixelBox box = boxOf(vertices, count, scale);
  const double largestSide = largestGlyphInEm * pixelSize + 2;
  if (box.x1 <= box.x0 || box.y1 <= box.y0 || box.x1 - box.x0 > largestSide ||
      box.y1 - box.y0 > largestSide) {
    return mask;
  }
  mask.width = box.x1 - box.x0;
  mask.height = box.y1 - box.y0;
  mask.left = box.x0;
  mask.top = box.y0;
  mask.coverage.assign(static_cast<std::size_t>(mask.width) * mask.height, 0);
  stbtt__bitmap bitmap{mask.width, mask.height, mask.width, mask.coverage.data()};
  stbtt_Rasterize(&bitmap, curveFlatness, vertices, count, scale, scale, 0, 0, box.x0, box.y0, 1,
                  nullptr);
  return mask;
}

const AlphaMask& Font::glyphMask(GlyphId glyph, double pixelSize) const {
  return _glyphCache.mask(*this, glyph, pixelSize);
}

}  // namespace toolkit
