// Feeds arbitrary bytes to the font loader as the speech bubble's font. A font it refuses must
// fail with the format error the companion logs; one it accepts must map code points, lay a line
// of the bubble out in the bubble's text style and draw it, at two device pixel ratios.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

#include "toolkit/foundation/errors.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/painting/surface.h"
#include "toolkit/text/font.h"
#include "toolkit/text/font_collection.h"
#include "toolkit/text/paragraph.h"

namespace {

// The speech bubble's text style and the width its text is laid out in (the app's
// SpeechBubble: at most 284 wide, its content inset 16 on either side).
toolkit::TextStyle bubbleStyle() {
  toolkit::TextStyle style;
  style.color = toolkit::Color(0xFF2D2D2D);
  style.fontFamily = "ComicNeue";
  style.fontSize = 17;
  style.fontWeight = toolkit::FontWeight::w800;
  style.height = 1.3;
  return style;
}
constexpr double kBubbleTextWidth = 284 - 2 * 16;

const char kLine[] =
    "Hello, friend! Caf\u00e9 na\u00efve \u2014 \U0001F44B shall we go for a walk, 100% sure?";

// Code points from every plane the character map formats reach.
constexpr char32_t kCodePoints[] = {0,       0x20,     0x41,     0x7F,      0xFF,    0x100,
                                    0x3000,  0xD7FF,   0xFFFD,   0xFFFF,    0x10000, 0x1F600,
                                    0xFFFFF, 0x10FFFF, 0x110000, 0xFFFFFFFF};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::shared_ptr<const toolkit::Font> font;
  try {
    font = toolkit::Font::fromBytes(toolkit::Bytes(data, data + size));
  } catch (const toolkit::FormatError& error) {
    if (error.message() != "Invalid font data") {
      std::abort();
    }
    return 0;
  }
  for (const char32_t codePoint : kCodePoints) {
    const toolkit::GlyphId glyph = font->glyphFor(codePoint);
    (void)font->advance(glyph, 17);
    (void)font->kerning(glyph, font->glyphFor(U'A'), 17);
  }
  toolkit::FontCollection fonts;
  fonts.add(bubbleStyle().fontFamily, font);
  const toolkit::Paragraph paragraph(fonts, bubbleStyle(), {toolkit::TextSpan{kLine, std::nullopt}},
                                     kBubbleTextWidth);
  for (const int ratio : {1, 2}) {
    toolkit::Surface surface(300 * ratio, 120 * ratio);
    toolkit::Canvas canvas(surface, ratio);
    paragraph.paint(canvas, {16, 14});
  }
  return 0;
}
