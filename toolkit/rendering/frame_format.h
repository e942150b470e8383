#pragma once

#include <cmath>

#include "toolkit/rendering/view_configuration.h"

namespace toolkit {

// The physical pixels a frame is rendered into: the logical size times the pixel ratio.
struct FrameFormat {
  int width = 0;
  int height = 0;
  double devicePixelRatio = 1.0;

  static FrameFormat of(const ViewConfiguration& configuration) {
    return {static_cast<int>(
                std::lround(configuration.logicalSize.width * configuration.devicePixelRatio)),
            static_cast<int>(
                std::lround(configuration.logicalSize.height * configuration.devicePixelRatio)),
            configuration.devicePixelRatio};
  }
  bool operator==(const FrameFormat&) const = default;
};

}  // namespace toolkit
