#pragma once

#include <cstdint>
#include <span>

#include "toolkit/foundation/bytes.h"

namespace toolkit {

// A `width` × `height` image of straight-alpha RGBA bytes, row after row, as PNG bytes (8 bits per
// channel, fixed compression settings, so equal images give equal bytes). The one PNG encoder of
// the tree: the toolkit, the tests and the asset generator all write through it. Fails with an
// argument error when `rgba` is not 4 × width × height bytes.
Bytes encodeRgbaPng(int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace toolkit
