#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/async/future.h"
#include "toolkit/foundation/bytes.h"

namespace toolkit {

// A decoded bitmap: premultiplied 32-bit pixels, one `uint32_t` per pixel as 0xAARRGGBB (BGRA in
// memory, what Windows presents). Images are immutable and shared by reference; their identity is
// what painters compare.
//
// The pixels are kept in tiles of 8 × 8, and only tiles with a pixel that is not fully
// transparent take memory: a sprite sheet is mostly the empty space around its frames. An image
// of at most 256 colours keeps a byte a pixel, its place in a palette of those colours.
class Image {
 public:
  static constexpr int kTileSide = 8;
  static constexpr int kPaletteSize = 256;

  // From `width` × `height` pixels in rows top to bottom with no padding.
  Image(int width, int height, const std::vector<std::uint32_t>& pixels);
  // From straight-alpha 8-bit channels, four bytes a pixel (red, green, blue, alpha) in rows top
  // to bottom with no padding, premultiplied on the way.
  static std::shared_ptr<Image> fromStraightRgba(int width, int height, const std::uint8_t* rgba);

  int width() const { return _width; }
  int height() const { return _height; }
  // One row of pixels, read through the tiles it crosses.
  class Row {
   public:
    std::uint32_t operator[](int x) const {
      const auto column = static_cast<unsigned>(x);
      const std::uint32_t tile = _tileAt[column / kTileSide];
      if (tile == kNoTile) {
        return 0;
      }
      const std::size_t at =
          static_cast<std::size_t>(tile) * kTilePixels + _offset + column % kTileSide;
      return _palette != nullptr ? _palette[_places[at]] : _colours[at];
    }

   private:
    friend class Image;
    Row(const Image& image, unsigned y)
        : _tileAt(image._tileAt.data() + (y / kTileSide) * image._tilesAcross),
          _colours(image._colourTiles.data()),
          _places(image._placeTiles.data()),
          _palette(image._palette.empty() ? nullptr : image._palette.data()),
          _offset((y % kTileSide) * kTileSide) {}
    const std::uint32_t* _tileAt;
    const std::uint32_t* _colours;
    const std::uint8_t* _places;
    const std::uint32_t* _palette;
    unsigned _offset;
  };

  Row row(int y) const { return Row(*this, static_cast<unsigned>(y)); }
  std::uint32_t pixel(int x, int y) const { return row(y)[x]; }
  // Every pixel in rows top to bottom with no padding. Made on first use and kept from then on,
  // beside the tiles: for tests and tools, not for drawing.
  const std::vector<std::uint32_t>& pixels() const;
  // The bytes the tiles, their index and the palette take.
  std::size_t storedBytes() const;

 private:
  static constexpr std::uint32_t kNoTile = UINT32_MAX;
  static constexpr int kTilePixels = kTileSide * kTileSide;

  Image(int width, int height);
  template <typename PixelAt>
  void storeTiles(const PixelAt& pixelAt);

  int _width;
  int _height;
  unsigned _tilesAcross;
  // Per tile, row by row: its number among the stored tiles, or kNoTile for a fully transparent
  // one. The stored tiles are colours, or with a palette places in it (the other stays empty).
  std::vector<std::uint32_t> _tileAt;
  std::vector<std::uint32_t> _colourTiles;
  std::vector<std::uint8_t> _placeTiles;
  std::vector<std::uint32_t> _palette;
  mutable std::optional<std::vector<std::uint32_t>> _rows;
};

using ImageRef = std::shared_ptr<const Image>;

// The most pixels an image to decode may have, about three times those of the largest sprite
// sheet; a larger one is refused from its header, before any of it is decompressed.
inline constexpr std::uint64_t kMaxDecodedImagePixels = 4 * 1024 * 1024;
// The most memory the decoder may hold at once for one image; data that inflate to more than
// their image needs fail when they reach it. A sprite sheet takes 8 bytes a pixel (11 MB for the
// largest), and any 8-bit PNG at the pixel limit fits well (64 MiB for interlaced RGBA); 16-bit
// ones take up to 32 bytes a pixel, so the costliest of those at the very limit are refused.
inline constexpr std::size_t kMaxImageDecodeBytes = 128 * 1024 * 1024;

// Decodes PNG bytes (the one format the app ships); fails with a format error when they cannot
// be decoded: "Invalid image data", or for an image beyond one of the limits above a message
// that names its size ("An image of 23000 x 23000 pixels is more than the 4194304 pixels an
// image may have", "... needs more than 134217728 bytes to decode"). The result arrives
// asynchronously.
Future<ImageRef> decodeImage(Bytes bytes);
// The same, synchronously; no value for bytes that cannot be decoded.
std::shared_ptr<Image> decodeImageNow(const Bytes& bytes);

// Packs straight-alpha 8-bit channels into one premultiplied pixel.
std::uint32_t premultipliedPixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

}  // namespace toolkit
