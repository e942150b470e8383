/*
 * Places an inner box in an outer one: with an outer width of 100 and an inner width of 40, x = -1
 * gives 0, x = 0 gives 30 and x = 1 gives 60.
 */
#include "toolkit/rendering/alignment.h"

namespace toolkit {

Offset Alignment::inscribe(Size outer, Size inner) const {
  const double halfWidth = (outer.width - inner.width) / 2;
  const double halfHeight = (outer.height - inner.height) / 2;
  return {halfWidth + x * halfWidth, halfHeight + y * halfHeight};
}

}  // namespace toolkit
