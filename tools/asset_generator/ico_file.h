#pragma once

#include <cstdint>
#include <vector>

#include "rgba_image.h"

namespace asset_generator {

// One image of an icon file: square, at most 256 pixels, stored at 4, 8 or 32 bits per pixel
// (the palettised depths quantised from the image).
struct IconImage {
  RgbaImage image;
  int bitsPerPixel = 32;
};

// An ICO file holding the images in order, each as a bitmap with its transparency mask.
std::vector<std::uint8_t> encodeIco(const std::vector<IconImage>& images);

}  // namespace asset_generator
