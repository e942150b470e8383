#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/assets/asset_source.h"

namespace toolkit::testing {

// A PNG of the given size in memory, each pixel a distinct opaque colour (or `fill` when given):
// small generated sheets for loader and painter tests.
Bytes makeTestPng(int width, int height);
Bytes makeTestPng(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace toolkit::testing
