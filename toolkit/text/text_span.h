#pragma once

#include <optional>
#include <string>

#include "toolkit/foundation/color.h"

namespace toolkit {

// One piece of a rich text: UTF-8 text and the colour it is painted in (none: the paragraph
// style's colour). A fully transparent span paints nothing but keeps its place in the layout.
struct TextSpan {
  std::string text;
  std::optional<Color> color;

  bool operator==(const TextSpan&) const = default;
};

}  // namespace toolkit
