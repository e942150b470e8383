#pragma once

#include <filesystem>

#include "toolkit/foundation/bytes.h"
#include "toolkit/painting/surface.h"

namespace toolkit {

// The surface as PNG bytes with straight alpha (8 bits per channel, RGBA); decoding them gives
// back the same premultiplied pixels.
Bytes encodePng(const Surface& surface);

// Writes the surface as a PNG file; fails with a platform error "write_failed" whose message is
// "Unable to write <path>" when the file cannot be written.
void writePng(const Surface& surface, const std::filesystem::path& path);

}  // namespace toolkit
