#pragma once

#include <vector>

namespace toolkit {

// Blurs a coverage buffer (`width` × `height` values, rows top to bottom) in place with a Gaussian
// of the given standard deviation in pixels, approximated by three box blurs along each axis.
// Values beyond the buffer count as zero, so callers leave room around the shape for the blur.
void gaussianBlur(std::vector<float>& values, int width, int height, double sigma);

}  // namespace toolkit
