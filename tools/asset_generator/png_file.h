#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "rgba_image.h"

namespace asset_generator {

// The image as PNG bytes (RGBA, fixed compression settings, so equal images give equal bytes).
std::vector<std::uint8_t> encodePng(const RgbaImage& image);

// Writes `bytes` to `path`, making its folder; throws std::runtime_error when that fails.
void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace asset_generator
