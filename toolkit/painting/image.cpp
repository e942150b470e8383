/*
 * Builds images from pixel sources into sparse tiles, and decodes PNG data with stb_image, whose
 * allocations go through a decode memory budget. Both constructors set the size and tile count,
 * then call `storeTiles`, which fills the tile index and either the palette-place tiles or the
 * colour tiles. `decodePng` checks the header, decodes within a budget and converts the result.
 * `decodeImageNow` turns its format errors into no value, and `decodeImage` runs it as a task and
 * hands any exception to the future.
 */
#include "toolkit/painting/image.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

#include "toolkit/foundation/errors.h"
#include "toolkit/painting/decode_memory_budget.h"
#include "toolkit/painting/png_header.h"

#define STBI_NO_STDIO
// Every stb_image allocation is charged to the budget in scope, so a decode outside a budget's
// lifetime on this thread gets no memory and fails.
#define STBI_MALLOC(size) toolkit::DecodeMemoryBudget::allocate(size)
#define STBI_REALLOC(block, size) toolkit::DecodeMemoryBudget::reallocate(block, size)
#define STBI_FREE(block) toolkit::DecodeMemoryBudget::release(block)
#define STBI_ONLY_PNG
#define STBI_FAILURE_USERMSG
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace toolkit {

Image::Image(int width, int height)
    : _width(width),
      _height(height),
      _tilesAcross(static_cast<unsigned>((width + kTileSide - 1) / kTileSide)) {}

Image::Image(int width, int height, const std::vector<std::uint32_t>& pixels)
    : Image(width, height) {
  // The vector must hold at least width × height pixels, since the lambda indexes it unchecked.
  storeTiles([&](int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; });
}

std::shared_ptr<Image> Image::fromStraightRgba(int width, int height, const std::uint8_t* rgba) {
  // The two-argument constructor is private, so `make_shared` cannot reach it.
  std::shared_ptr<Image> image(new Image(width, height));
  image->storeTiles([&](int x, int y) {
    const std::uint8_t* p = rgba + (static_cast<std::size_t>(y) * width + x) * 4;
    return premultipliedPixel(p[0], p[1], p[2], p[3]);
  });
  return image;
}

// Two passes over the source: the first finds the tiles that show something and the colours
// they hold, so that the second stores them at their final size.
template <typename PixelAt>
void Image::storeTiles(const PixelAt& pixelAt) {
  const int tilesDown = (_height + kTileSide - 1) / kTileSide;
  const auto forEachTile = [&](const auto& visit) {
    for (int tileY = 0; tileY < tilesDown; ++tileY) {
      for (int tileX = 0; tileX < static_cast<int>(_tilesAcross); ++tileX) {
        visit(static_cast<std::size_t>(tileY) * _tilesAcross + tileX, tileX * kTileSide,
              tileY * kTileSide);
      }
    }
  };
  // The pixels of the tile at (left, top) that lie in the image, with their place in the tile.
  const auto forEachPixel = [&](int left, int top, const auto& visit) {
    for (int y = top; y < std::min(top + kTileSide, _height); ++y) {
      for (int x = left; x < std::min(left + kTileSide, _width); ++x) {
        visit(pixelAt(x, y), (y - top) * kTileSide + (x - left));
      }
    }
  };

  // Transparency comes first in the palette: it also fills the edges of tiles at the border.
  std::vector<std::uint32_t> palette{0};
  std::unordered_map<std::uint32_t, std::uint8_t> places{{0, 0}};
  bool indexed = true;
  std::uint32_t last = 0;
  // `last` spares a map lookup for runs of one colour. Counting transparency, a 257th distinct
  // colour turns `indexed` off, and from then on nothing is recorded.
  const auto note = [&](std::uint32_t colour) {
    if (!indexed || colour == last || places.contains(colour)) {
      last = colour;
      return;
    }
    last = colour;
    if (palette.size() == kPaletteSize) {
      indexed = false;
      return;
    }
    places.emplace(colour, static_cast<std::uint8_t>(palette.size()));
    palette.push_back(colour);
  };
  // Tiles are numbered in row-major visiting order, and only tiles with a non-zero pixel get a
  // number.
  _tileAt.assign(static_cast<std::size_t>(_tilesAcross) * tilesDown, kNoTile);
  std::uint32_t stored = 0;
  forEachTile([&](std::size_t index, int left, int top) {
    bool shows = false;
    forEachPixel(left, top, [&](std::uint32_t colour, int) {
      shows = shows || colour != 0;
      note(colour);
    });
    if (shows) {
      _tileAt[index] = stored++;
    }
  });
  // An all-transparent image keeps no tiles and no palette, and every read of it gives 0 through
  // `kNoTile`.
  if (stored == 0) {
    return;
  }

  const std::size_t count = static_cast<std::size_t>(stored) * kTilePixels;
  // Resetting `last` to 0 matches `lastPlace` 0, the place of transparency, so the cache starts
  // consistent.
  last = 0;
  std::uint8_t lastPlace = 0;
  if (indexed) {
    _palette = std::move(palette);
    _placeTiles.assign(count, 0);
  } else {
    _colourTiles.assign(count, 0u);
  }
  forEachTile([&](std::size_t index, int left, int top) {
    const std::uint32_t tile = _tileAt[index];
    if (tile == kNoTile) {
      return;
    }
    const std::size_t first = static_cast<std::size_t>(tile) * kTilePixels;
    forEachPixel(left, top, [&](std::uint32_t colour, int place) {
      if (!indexed) {
        _colourTiles[first + place] = colour;
        return;
      }
      if (colour != last) {
        last = colour;
        // In indexed mode the first pass recorded every colour it saw, so this lookup always finds
        // one.
        lastPlace = places.at(colour);
      }
      _placeTiles[first + place] = lastPlace;
    });
  });
}

const std::vector<std::uint32_t>& Image::pixels() const {
  if (!_rows) {
    // Each pixel is read back through the tiles, so untouched tiles and the padding of edge tiles
    // never appear.
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(_width) * _height);
    for (int y = 0; y < _height; ++y) {
      for (int x = 0; x < _width; ++x) {
        rows[static_cast<std::size_t>(y) * _width + x] = pixel(x, y);
      }
    }
    _rows = std::move(rows);
  }
  return *_rows;
}

std::size_t Image::storedBytes() const {
  // For a 16 × 16 indexed image with one shown tile and a palette of 3, this gives 4 × 4 + 3 × 4 +
  // 64 = 92 bytes.
  return (_tileAt.size() + _colourTiles.size() + _palette.size()) * sizeof(std::uint32_t) +
         _placeTiles.size();
}

std::uint32_t premultipliedPixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  // The result is rounded to nearest and never exceeds alpha: c = 255, a = 128 gives 32767 / 255 =
  // 128.
  auto scale = [a](std::uint8_t c) { return static_cast<std::uint32_t>((c * a + 127) / 255); };
  return (static_cast<std::uint32_t>(a) << 24) | (scale(r) << 16) | (scale(g) << 8) | scale(b);
}

namespace {

std::string sizeText(const PngHeader& header) {
  return std::to_string(header.width) + " x " + std::to_string(header.height);
}

// The image, or a format error that says why not.
std::shared_ptr<Image> decodePng(const Bytes& bytes) {
  const std::optional<PngHeader> header =
      bytes.size() > static_cast<std::size_t>(INT32_MAX) ? std::nullopt : readPngHeader(bytes);
  if (!header) {
    throw FormatError("Invalid image data");
  }
  if (header->pixels() > kMaxDecodedImagePixels) {
    throw FormatError("An image of " + sizeText(*header) + " pixels is more than the " +
                      std::to_string(kMaxDecodedImagePixels) + " pixels an image may have");
  }
  // It is declared before `owned`, so it is destroyed after the decoder's buffer is freed; every
  // block must be released while its budget lives.
  const DecodeMemoryBudget budget(kMaxImageDecodeBytes);
  int width = 0;
  int height = 0;
  int channels = 0;
  // Asking for 4 channels has stb_image return 8-bit RGBA whatever the file's channel count or
  // depth.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                        &height, &channels, 4);
  // The budget is checked first, so a refused allocation reports the size message and not "Invalid
  // image data".
  if (data == nullptr && budget.exceeded()) {
    throw FormatError("An image of " + sizeText(*header) + " pixels needs more than " +
                      std::to_string(kMaxImageDecodeBytes) + " bytes to decode");
  }
  if (data == nullptr) {
    throw FormatError("Invalid image data");
  }
  // The decoder's buffer goes back to the budget on every path out of here.
  std::unique_ptr<stbi_uc, void (*)(void*)> owned(data, stbi_image_free);
  // The pixels are copied into tiles here, before `owned` frees the decoder's buffer on the way
  // out.
  return Image::fromStraightRgba(width, height, data);
}

}  // namespace

std::shared_ptr<Image> decodeImageNow(const Bytes& bytes) {
  try {
    return decodePng(bytes);
  } catch (const FormatError&) {
    return nullptr;
  }
}

Future<ImageRef> decodeImage(Bytes bytes) {
  Completer<ImageRef> completer;
  // The decode runs when the current event loop reaches this task, not during the call. Every
  // exception, not just a format error, becomes the future's error.
  EventLoop::current().postTask([completer, bytes = std::move(bytes)]() mutable {
    try {
      completer.complete(decodePng(bytes));
    } catch (...) {
      completer.completeError(std::current_exception());
    }
  });
  return completer.future();
}

}  // namespace toolkit
