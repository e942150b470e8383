#pragma once

#include "toolkit/foundation/color.h"

namespace toolkit {

enum class PaintingStyle { fill, stroke };

// How a shape is drawn. A stroke is centred on the shape's outline; a stroke width of 0 draws a
// hairline one device pixel wide. For images only the colour's alpha counts, as their opacity.
struct Paint {
  Color color{0xFF000000};
  PaintingStyle style = PaintingStyle::fill;
  double strokeWidth = 0;
};

}  // namespace toolkit
