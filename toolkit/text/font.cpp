#include "toolkit/text/font.h"

#include <algorithm>
#include <cmath>

#include "toolkit/foundation/errors.h"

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

std::uint32_t readBigEndian(const Bytes& bytes, std::size_t at, int length) {
  std::uint32_t value = 0;
  for (int i = 0; i < length; ++i) {
    value = (value << 8) | bytes[at + i];
  }
  return value;
}

// The parser follows the table directory without checking it against the file's length, so a
// file whose directory or tables reach past its end is refused up front.
bool tableDirectoryFits(const Bytes& bytes) {
  constexpr std::size_t headerSize = 12;
  constexpr std::size_t entrySize = 16;
  if (bytes.size() < headerSize) {
    return false;
  }
  const std::size_t tableCount = readBigEndian(bytes, 4, 2);
  if (headerSize + tableCount * entrySize > bytes.size()) {
    return false;
  }
  for (std::size_t i = 0; i < tableCount; ++i) {
    const std::size_t entry = headerSize + i * entrySize;
    const std::uint64_t offset = readBigEndian(bytes, entry + 8, 4);
    const std::uint64_t length = readBigEndian(bytes, entry + 12, 4);
    if (offset + length > bytes.size()) {
      return false;
    }
  }
  return true;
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
  // Font collections are not used; a single font's directory starts at the beginning.
  if (!tableDirectoryFits(face->bytes) || stbtt_GetFontOffsetForIndex(face->bytes.data(), 0) != 0 ||
      stbtt_InitFont(&face->info, face->bytes.data(), 0) == 0) {
    throw FormatError("Invalid font data");
  }
  return std::shared_ptr<const Font>(new Font(std::move(face)));
}

double Font::scaleFor(double fontSize) const {
  return stbtt_ScaleForMappingEmToPixels(&_face->info, static_cast<float>(fontSize));
}

GlyphId Font::glyphFor(char32_t codePoint) const {
  return stbtt_FindGlyphIndex(&_face->info, static_cast<int>(codePoint));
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
  int advanceWidth = 0;
  int leftSideBearing = 0;
  stbtt_GetGlyphHMetrics(&_face->info, glyph, &advanceWidth, &leftSideBearing);
  return advanceWidth * scaleFor(fontSize);
}

double Font::kerning(GlyphId left, GlyphId right, double fontSize) const {
  return stbtt_GetGlyphKernAdvance(&_face->info, left, right) * scaleFor(fontSize);
}

AlphaMask Font::rasterize(GlyphId glyph, double pixelSize) const {
  AlphaMask mask;
  if (!(pixelSize > 0) || pixelSize > largestPixelSize) {
    return mask;
  }
  const float scale = static_cast<float>(scaleFor(pixelSize));
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  stbtt_GetGlyphBitmapBox(&_face->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  if (x1 <= x0 || y1 <= y0) {
    return mask;
  }
  mask.width = x1 - x0;
  mask.height = y1 - y0;
  mask.left = x0;
  mask.top = y0;
  mask.coverage.assign(static_cast<std::size_t>(mask.width) * mask.height, 0);
  stbtt_MakeGlyphBitmap(&_face->info, mask.coverage.data(), mask.width, mask.height, mask.width,
                        scale, scale, glyph);
  return mask;
}

const AlphaMask& Font::glyphMask(GlyphId glyph, double pixelSize) const {
  return _glyphCache.mask(*this, glyph, pixelSize);
}

}  // namespace toolkit
