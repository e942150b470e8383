/*
 * Wraps the stb_image_write PNG writer, built without stdio so that it writes through a callback
 * into a growing byte buffer.
 */
#include "toolkit/painting/rgba_png_encoder.h"

#include <string>

#include "toolkit/foundation/errors.h"

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace toolkit {
namespace {

// The writer calls this for each piece of output; it appends the piece to the Bytes passed as
// context.
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<Bytes*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

Bytes encodeRgbaPng(int width, int height, std::span<const std::uint8_t> rgba) {
  // Negative sizes are rejected before the size_t casts, which would turn them into huge values.
  if (width < 0 || height < 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    throw ArgumentError("An image of " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels is not " + std::to_string(rgba.size()) + " bytes");
  }
  Bytes png;
  // The row stride is width × 4 because rows are packed. A zero return means the writer failed.
  if (stbi_write_png_to_func(appendBytes, &png, width, height, 4, rgba.data(), width * 4) == 0) {
    throw StateError("PNG encoding failed");
  }
  return png;
}

}  // namespace toolkit
