#pragma once

#include <memory>
#include <string>

#include "toolkit/foundation/ordered_map.h"
#include "toolkit/text/font.h"

namespace toolkit {

// The fonts text can name by family ("ComicNeue"), filled by the application from its assets.
// Weights pick no face of their own: a family has one font, drawn for every weight.
class FontCollection {
 public:
  // Adds a family, or replaces the font of one already there.
  void add(const std::string& family, std::shared_ptr<const Font> font);
  bool contains(const std::string& family) const { return _fonts.contains(family); }
  bool isEmpty() const { return _fonts.empty(); }

  // The family's font, else the first font added. Fails with a state error "No fonts loaded"
  // when the collection is empty.
  std::shared_ptr<const Font> resolve(const std::string& family) const;

 private:
  OrderedMap<std::string, std::shared_ptr<const Font>> _fonts;
};

}  // namespace toolkit
