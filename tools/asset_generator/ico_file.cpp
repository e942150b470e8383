/*
 * Builds the bytes of an ICO file, with every multi-byte value written little-endian. encodeIco
 * first checks and encodes each image through encodeBitmap. encodeBitmap writes a 40-byte info
 * header, a palette for the 4- and 8-bit depths quantised from the image, the colour rows from
 * colourBits and the transparency mask from maskBits. encodeIco then writes the 6-byte file header
 * and one 16-byte directory entry per image, with running offsets. The bitmaps follow in the same
 * order.
 */
#include "ico_file.h"

#include <stdexcept>

#include "palette_quantizer.h"

namespace asset_generator {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first; only the low 16 bits of value are written.
void put16(Bytes& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(Bytes& out, std::uint32_t value) {
  put16(out, static_cast<int>(value & 0xffff));
  put16(out, static_cast<int>(value >> 16));
}

// Pads each row to a multiple of 4 bytes. For example, 48 pixels at 1 bit is (48 + 31) / 32 * 4 =
// 8 bytes, and 16 pixels at 4 bits is (64 + 31) / 32 * 4 = 8 bytes.
int rowBytes(int width, int bitsPerPixel) {
  return (width * bitsPerPixel + 31) / 32 * 4;
}

// The colour bits, rows bottom up.
Bytes colourBits(const IconImage& icon, const PalettedImage& paletted) {
  const int width = icon.image.width();
  const int height = icon.image.height();
  const int stride = rowBytes(width, icon.bitsPerPixel);
  Bytes bits(static_cast<std::size_t>(stride) * height, 0);
  for (int y = 0; y < height; ++y) {
    // Bitmap rows are stored bottom first, so image row y lands at stored row height - 1 - y.
    std::uint8_t* row = bits.data() + static_cast<std::size_t>(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * width + x;
      if (icon.bitsPerPixel == 32) {
        const Rgba p = icon.image.at(x, y);
        // 32-bit pixels are stored in blue, green, red, alpha order.
        row[x * 4] = p.b;
        row[x * 4 + 1] = p.g;
        row[x * 4 + 2] = p.r;
        row[x * 4 + 3] = p.a;
      } else if (icon.bitsPerPixel == 8) {
        row[x] = paletted.indices[i];
      } else {
        // Two pixels per byte, with the even column in the high nibble; the OR relies on the
        // buffer starting zeroed.
        row[x / 2] |= static_cast<std::uint8_t>(paletted.indices[i] << (x % 2 == 0 ? 4 : 0));
      }
    }
  }
  return bits;
}

// One bit per pixel, set where the picture is transparent; rows bottom up.
Bytes maskBits(const RgbaImage& image) {
  const int stride = rowBytes(image.width(), 1);
  Bytes bits(static_cast<std::size_t>(stride) * image.height(), 0);
  for (int y = 0; y < image.height(); ++y) {
    std::uint8_t* row = bits.data() + static_cast<std::size_t>(image.height() - 1 - y) * stride;
    for (int x = 0; x < image.width(); ++x) {
      if (image.at(x, y).a < 128) {
        // The leftmost pixel of each byte takes its high bit; alpha below 128 counts as
        // transparent.
        row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    }
  }
  return bits;
}

Bytes encodeBitmap(const IconImage& icon) {
  const int depth = icon.bitsPerPixel;
  if (depth != 4 && depth != 8 && depth != 32) {
    throw std::runtime_error("icon images are stored at 4, 8 or 32 bits per pixel");
  }
  // Depth 4 gives 16 palette entries, depth 8 gives 256, and depth 32 has no palette and skips
  // quantising.
  const int paletteSize = depth == 32 ? 0 : 1 << depth;
  const PalettedImage paletted = depth == 32 ? PalettedImage{} : quantize(icon.image, paletteSize);
  const Bytes colours = colourBits(icon, paletted);
  const Bytes mask = maskBits(icon.image);
  Bytes out;
  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(icon.image.width()));
  // The height is doubled because the bitmap holds the colour rows followed by the mask rows.
  put32(out, static_cast<std::uint32_t>(icon.image.height() * 2));
  put16(out, 1);
  put16(out, depth);
  put32(out, 0);
  put32(out, static_cast<std::uint32_t>(colours.size() + mask.size()));
  put32(out, 0);
  put32(out, 0);
  put32(out, static_cast<std::uint32_t>(paletteSize));
  put32(out, 0);
  for (int i = 0; i < paletteSize; ++i) {
    // Palette slots beyond what the quantiser returned are written as zero. Each entry is stored
    // as blue, green, red and a zero byte.
    const Rgba entry = i < static_cast<int>(paletted.palette.size()) ? paletted.palette[i] : Rgba{};
    out.insert(out.end(), {entry.b, entry.g, entry.r, 0});
  }
  out.insert(out.end(), colours.begin(), colours.end());
  out.insert(out.end(), mask.begin(), mask.end());
  return out;
}

}  // namespace

std::vector<std::uint8_t> encodeIco(const std::vector<IconImage>& images) {
  std::vector<Bytes> bitmaps;
  for (const IconImage& icon : images) {
    // Every image is checked before any bytes are written, so a bad image throws and nothing is
    // returned.
    if (icon.image.width() != icon.image.height() || icon.image.width() > 256) {
      throw std::runtime_error("icon images are square and at most 256 pixels");
    }
    bitmaps.push_back(encodeBitmap(icon));
  }
  Bytes out;
  put16(out, 0);
  put16(out, 1);
  put16(out, static_cast<int>(images.size()));
  // The first bitmap follows the 6-byte header and the 16-byte entries; with 3 images it starts at
  // byte 54.
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const int size = images[i].image.width();
    const int depth = images[i].bitsPerPixel;
    // A size byte of 0 stands for 256 pixels.
    out.push_back(static_cast<std::uint8_t>(size == 256 ? 0 : size));
    out.push_back(static_cast<std::uint8_t>(size == 256 ? 0 : size));
    // The colour count byte is 16 for 4-bit images and 0 otherwise.
    out.push_back(static_cast<std::uint8_t>(depth == 4 ? 16 : 0));
    out.push_back(0);
    put16(out, 1);
    put16(out, depth);
    put32(out, static_cast<std::uint32_t>(bitmaps[i].size()));
    put32(out, offset);
    offset += static_cast<std::uint32_t>(bitmaps[i].size());
  }
  for (const Bytes& bitmap : bitmaps) {
    out.insert(out.end(), bitmap.begin(), bitmap.end());
  }
  return out;
}

}  // namespace asset_generator
