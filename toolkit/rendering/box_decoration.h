#pragma once

#include <optional>
#include <vector>

#include "toolkit/foundation/color.h"
#include "toolkit/painting/box_shadow.h"

namespace toolkit {

// A border of the same colour and width on all four sides, drawn inside the box.
struct BoxBorder {
  Color color{0xFF000000};
  double width = 1;

  bool operator==(const BoxBorder&) const = default;
};

// How a decorated box looks: its shadows under everything, then its fill, then its border, all
// following the same circular corner radius.
struct BoxDecoration {
  std::optional<Color> color;
  std::optional<BoxBorder> border;
  double borderRadius = 0;
  std::vector<BoxShadow> boxShadow;

  bool operator==(const BoxDecoration&) const = default;
};

}  // namespace toolkit
