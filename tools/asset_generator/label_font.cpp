/*
 * Loads a TrueType font with stb_truetype and draws one line of text into an image. The
 * constructor reads the whole file into _data, which the font info then reads from. draw scales
 * the glyphs to the requested pixel height and places each byte's glyph from the baseline. It
 * hands every covered pixel to the image as a tinted dot, then advances a fractional pen by the
 * glyph's advance and its kerning against the next byte.
 */
#include "label_font.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace asset_generator {

struct LabelFont::Face {
  stbtt_fontinfo info;
};

// An empty or unreadable file, or a first face that stb_truetype rejects, throws with the path.
LabelFont::LabelFont(const std::filesystem::path& path) : _face(std::make_unique<Face>()) {
  std::ifstream file(path, std::ios::binary);
  _data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (_data.empty() || stbtt_InitFont(&_face->info, _data.data(),
                                      stbtt_GetFontOffsetForIndex(_data.data(), 0)) == 0) {
    throw std::runtime_error("cannot read the font " + path.string());
  }
}

LabelFont::~LabelFont() = default;

void LabelFont::draw(RgbaImage& image, const std::string& text, int x, int y, double pixels,
                     Rgba colour) const {
  const float scale = stbtt_ScaleForPixelHeight(&_face->info, static_cast<float>(pixels));
  int ascent = 0;
  int descent = 0;
  int gap = 0;
  stbtt_GetFontVMetrics(&_face->info, &ascent, &descent, &gap);
  // y is the top of the line, and the baseline sits the scaled ascent below it.
  const int baseline = y + static_cast<int>(ascent * scale);
  double pen = x;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Each byte is taken as one code point from 0 to 255.
    const int codePoint = static_cast<unsigned char>(text[i]);
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&_face->info, codePoint, &advance, &bearing);
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    unsigned char* bitmap = stbtt_GetCodepointBitmap(&_face->info, scale, scale, codePoint, &width,
                                                     &height, &left, &top);
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        const int coverage = bitmap[row * width + column];
        if (coverage == 0) {
          continue;
        }
        // The dot's alpha is the colour's alpha scaled by coverage; an alpha of 255 at coverage
        // 128 gives 128.
        RgbaImage dot(
            1, 1,
            {colour.r, colour.g, colour.b, static_cast<std::uint8_t>(colour.a * coverage / 255)});
        image.draw(dot, static_cast<int>(pen) + left + column, baseline + top + row);
      }
    }
    // Each glyph bitmap is freed once drawn.
    stbtt_FreeBitmap(bitmap, nullptr);
    // The pen stays a double so fractional advances add up, and it is truncated only when placing
    // pixels.
    pen += advance * scale;
    if (i + 1 < text.size()) {
      pen += scale * stbtt_GetCodepointKernAdvance(&_face->info, codePoint,
                                                   static_cast<unsigned char>(text[i + 1]));
    }
  }
}

}  // namespace asset_generator
