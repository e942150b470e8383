/*
 * Maps family names to fonts in an ordered map; a lookup with an unknown name falls back to the
 * map's front entry.
 */
#include "toolkit/text/font_collection.h"

#include "toolkit/foundation/errors.h"

namespace toolkit {

void FontCollection::add(const std::string& family, std::shared_ptr<const Font> font) {
  if (!font) {
    throw ArgumentError("A font family needs a font");
  }
  // Adding a family already present replaces its font.
  _fonts.set(family, std::move(font));
}

std::shared_ptr<const Font> FontCollection::resolve(const std::string& family) const {
  if (_fonts.empty()) {
    throw StateError("No fonts loaded");
  }
  if (const auto* font = _fonts.find(family)) {
    return *font;
  }
  // Any unknown family, including an empty name, gets the front entry.
  return _fonts.front().second;
}

}  // namespace toolkit
