#pragma once

#include <memory>

#include "toolkit/assets/asset_source.h"
#include "toolkit/text/font.h"

namespace toolkit {

// Comic Neue Bold, the font the application ships, read once for all text tests.
inline std::shared_ptr<const Font> comicNeueBold() {
  static const std::shared_ptr<const Font> font = [] {
    auto bytes = readFileBytes(PIMLET_TEST_FONT_PATH);
    if (!bytes) {
      throw std::runtime_error("cannot read " PIMLET_TEST_FONT_PATH);
    }
    return Font::fromBytes(std::move(*bytes));
  }();
  return font;
}

}  // namespace toolkit
